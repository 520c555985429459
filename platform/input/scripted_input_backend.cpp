#include "platform/input/scripted_input_backend.h"

namespace cb {

namespace {
bool ButtonOk(int b) { return b >= 0 && b < kPointerButtons; }
}

void ScriptedInputBackend::PointerDown(Vec2 position, int button) {
  if (!ButtonOk(button)) return;
  pending_.pointerPosition = position;
  pending_.pointerDown[button] = true;
  pending_.pointerHeld[button] = true;
}

void ScriptedInputBackend::PointerUp(int button) {
  if (!ButtonOk(button) || !pending_.pointerHeld[button]) return;
  pending_.pointerUp[button] = true;
  pending_.pointerHeld[button] = false;
}

void ScriptedInputBackend::Tap(Vec2 position) {
  pending_.pointerPosition = position;
  pending_.pointerDown[0] = pending_.pointerUp[0] = true;
  pending_.pointerHeld[0] = false;
}

void ScriptedInputBackend::PressKey(KeyCode key) {
  const auto k = static_cast<std::size_t>(key);
  pending_.keysDown[k] = true;
  pending_.keysHeld[k] = true;
}

void ScriptedInputBackend::ReleaseKey(KeyCode key) {
  const auto k = static_cast<std::size_t>(key);
  if (!pending_.keysHeld[k]) return;
  pending_.keysUp[k] = true;
  pending_.keysHeld[k] = false;
}

void ScriptedInputBackend::TouchDown(std::int64_t id, Vec2 position) {
  for (TouchPoint& t : pending_.touches)
    if (t.id == id && !t.up) {
      t.position = position;
      return;
    }
  pending_.touches.push_back(TouchPoint{id, position, true, false});
}

void ScriptedInputBackend::TouchMove(std::int64_t id, Vec2 position) {
  for (TouchPoint& t : pending_.touches)
    if (t.id == id && !t.up) t.position = position;
}

void ScriptedInputBackend::TouchUp(std::int64_t id) {
  for (TouchPoint& t : pending_.touches)
    if (t.id == id) t.up = true;
}

void ScriptedInputBackend::Poll(InputFrame& frame) { pending_.HandOver(frame); }

}  // namespace cb
