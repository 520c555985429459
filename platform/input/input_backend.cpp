/*
 * Passes gathered input on and prepares the next round, so that an edge is delivered once while
 * held state carries over.
 */
#include "platform/input/input_backend.h"

#include <algorithm>

namespace cb {

void InputFrame::ClearEdges() {
  backKeyDown = false;
  for (int b = 0; b < kPointerButtons; ++b) pointerDown[b] = pointerUp[b] = false;
  keysDown.reset();
  keysUp.reset();
  pad.down.reset();
  pad.up.reset();
  touches.erase(std::remove_if(touches.begin(), touches.end(), [](const TouchPoint& t) { return t.up; }),
                touches.end());
  for (TouchPoint& t : touches) t.down = false;
}

void InputFrame::HandOver(InputFrame& frame) {
  // Copy before clearing, or the edges would be lost.
  frame = *this;
  ClearEdges();
}

}  // namespace cb
