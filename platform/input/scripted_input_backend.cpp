/*
 * Turns scripted calls into input by writing them to a pending frame, which Poll hands over whole.
 * Calls made between two polls therefore land in the same frame, and a press followed by a release
 * shows both edges. Held buttons, positions and axes stay in the pending frame until changed;
 * edges go out once.
 */
#include "platform/input/scripted_input_backend.h"

#include <algorithm>

namespace cb {

namespace {
bool ButtonOk(int b) { return b >= 0 && b < kPointerButtons; }
}  // namespace

void ScriptedInputBackend::PointerDown(Vec2 position, int button) {
  if (!ButtonOk(button)) return;
  pending_.pointerPosition = position;
  pending_.pointerDown[button] = true;
  pending_.pointerHeld[button] = true;
}

void ScriptedInputBackend::PointerUp(int button) {
  // Releasing a button that is not held leaves no up edge.
  if (!ButtonOk(button) || !pending_.pointerHeld[button]) return;
  pending_.pointerUp[button] = true;
  pending_.pointerHeld[button] = false;
}

void ScriptedInputBackend::Tap(Vec2 position) {
  pending_.pointerPosition = position;
  pending_.pointerDown[0] = pending_.pointerUp[0] = true;
  // Nothing stays held after a tap, even if PointerDown had pressed the button before.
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
  // The entry stays listed with its up mark for the next poll and is dropped after that.
  for (TouchPoint& t : pending_.touches)
    if (t.id == id) t.up = true;
}

void ScriptedInputBackend::PadDown(PadButton button) {
  const auto b = static_cast<std::size_t>(button);
  // Pressing a held button again adds no second down edge.
  if (pending_.pad.held[b]) return;
  pending_.pad.down[b] = pending_.pad.held[b] = true;
}

void ScriptedInputBackend::PadUp(PadButton button) {
  const auto b = static_cast<std::size_t>(button);
  if (!pending_.pad.held[b]) return;
  pending_.pad.up[b] = true;
  pending_.pad.held[b] = false;
}

void ScriptedInputBackend::SetPadAxis(PadAxis axis, float value) {
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  // Out-of-range values are clamped first: a trigger at -0.5 reads 0, a stick at 1.5 enters the
  // dead zone step as 1.
  pending_.pad.axes[static_cast<std::size_t>(axis)] =
      trigger ? std::clamp(value, 0.f, 1.f) : GamepadState::DeadZoned(std::clamp(value, -1.f, 1.f));
}

void ScriptedInputBackend::Poll(InputFrame& frame) { pending_.HandOver(frame); }

}  // namespace cb
