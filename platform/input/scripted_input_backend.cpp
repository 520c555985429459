#include "platform/input/scripted_input_backend.h"

#include <algorithm>

namespace cb {

namespace {
bool ButtonOk(int b) { return b >= 0 && b < kPointerButtons; }
}

void ScriptedInputBackend::PointerDown(Vec2 position, int button) {
  if (!ButtonOk(button)) return;
  position_ = position;
  down_[button] = true;
  held_[button] = true;
}

void ScriptedInputBackend::PointerUp(int button) {
  if (!ButtonOk(button) || !held_[button]) return;
  up_[button] = true;
  held_[button] = false;
}

void ScriptedInputBackend::Tap(Vec2 position) {
  position_ = position;
  down_[0] = up_[0] = true;
  held_[0] = false;
}

void ScriptedInputBackend::PressKey(KeyCode key) {
  const auto k = static_cast<std::size_t>(key);
  keysDown_[k] = true;
  keysHeld_[k] = true;
}

void ScriptedInputBackend::ReleaseKey(KeyCode key) {
  const auto k = static_cast<std::size_t>(key);
  if (!keysHeld_[k]) return;
  keysUp_[k] = true;
  keysHeld_[k] = false;
}

void ScriptedInputBackend::TouchDown(std::int64_t id, Vec2 position) {
  for (TouchPoint& t : touches_)
    if (t.id == id && !t.up) {
      t.position = position;
      return;
    }
  touches_.push_back(TouchPoint{id, position, true, false});
}

void ScriptedInputBackend::TouchMove(std::int64_t id, Vec2 position) {
  for (TouchPoint& t : touches_)
    if (t.id == id && !t.up) t.position = position;
}

void ScriptedInputBackend::TouchUp(std::int64_t id) {
  for (TouchPoint& t : touches_)
    if (t.id == id) t.up = true;
}

void ScriptedInputBackend::Poll(InputFrame& frame) {
  frame.backKeyDown = back_;
  for (int b = 0; b < kPointerButtons; ++b) {
    frame.pointerDown[b] = down_[b];
    frame.pointerUp[b] = up_[b];
    frame.pointerHeld[b] = held_[b];
    down_[b] = up_[b] = false;
  }
  frame.pointerPosition = position_;
  frame.acceleration = acceleration_;
  frame.keysHeld = keysHeld_;
  frame.keysDown = keysDown_;
  frame.keysUp = keysUp_;
  frame.screenSize = screen_;
  frame.touches = touches_;
  frame.pointerIsTouch = false;
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const TouchPoint& t) { return t.up; }),
                 touches_.end());
  for (TouchPoint& t : touches_) t.down = false;
  back_ = false;
  keysDown_.reset();
  keysUp_.reset();
}

}  // namespace cb
