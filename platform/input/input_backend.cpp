#include "platform/input/input_backend.h"

namespace cb {

void InputFrame::ClearEdges() {
  backKeyDown = false;
  for (int b = 0; b < kPointerButtons; ++b) pointerDown[b] = pointerUp[b] = false;
  keysDown.reset();
  keysUp.reset();
}

}  // namespace cb
