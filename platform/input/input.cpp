/*
 * Answers questions about input from one snapshot, the InputFrame of the current InputSystem.
 * Frame() fetches that snapshot, or an idle one when no system exists, and the getters pick their
 * value out of it, so callers see the same state until the system polls again. Pointer movement is
 * the exception: it is not part of the frame and comes from the system itself. Button and touch
 * indices are range-checked here, while key and pad enumerators serve directly as bit or array
 * positions and must be real members of their enums.
 */
#include "platform/input/input.h"

#include <string>

#include "platform/core/class_builder.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace cb {

namespace {
const InputFrame& Frame() {
  // Static because a reference is returned: the idle frame has to live on after the call.
  static const InputFrame kIdle;
  const InputSystem* s = InputSystem::Current();
  return s ? s->frame() : kIdle;
}

bool ButtonOk(int b) { return b >= 0 && b < kPointerButtons; }
std::size_t Key(KeyCode k) { return static_cast<std::size_t>(k); }

// Opposite keys cancel and doubled keys do not add up: LeftArrow with D gives -1 + 1 = 0,
// LeftArrow with A still gives -1.
float KeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
  const auto& held = Frame().keysHeld;
  float v = 0.f;
  if (held[Key(neg1)] || held[Key(neg2)]) v -= 1.f;
  if (held[Key(pos1)] || held[Key(pos2)]) v += 1.f;
  return v;
}
}  // namespace

CB_DEFINE_CLASS(Input, void)
void Input::Describe(ClassBuilder<Input>& c) {
  // Properties take no argument, so pointerHeld answers for button 0.
  c.staticProperty("mousePosition", [] { return mousePosition(); })
      .staticProperty("acceleration", [] { return acceleration(); })
      .staticProperty("backKeyDown", [] { return GetBackKeyDown(); })
      .staticProperty("pointerHeld", [] { return GetMouseButton(0); })
      .staticProperty("touchCount", [] { return touchCount(); })
      .staticProperty("gamepadCount", [] { return gamepadCount(); });
}

bool Input::GetBackKeyDown() { return Frame().backKeyDown; }
// The range check comes first, so a bad index gives false and never reaches the array.
bool Input::GetMouseButtonDown(int b) { return ButtonOk(b) && Frame().pointerDown[b]; }
bool Input::GetMouseButton(int b) { return ButtonOk(b) && Frame().pointerHeld[b]; }
bool Input::GetMouseButtonUp(int b) { return ButtonOk(b) && Frame().pointerUp[b]; }
Vec2 Input::mousePosition() { return Frame().pointerPosition; }

Vec2 Input::pointerDelta() {
  const InputSystem* s = InputSystem::Current();
  return s ? s->pointerDelta() : Vec2{0.f};
}

float Input::GetAxis(std::string_view axis) {
  // A move of 25 pixels to the right reads 25 * 0.1 = 2.5.
  if (axis == "Mouse X") return pointerDelta().x * kPointerAxisScale;
  if (axis == "Mouse Y") return pointerDelta().y * kPointerAxisScale;
  if (axis == "Horizontal") return KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (axis == "Vertical") return KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  log::Error("Input.GetAxis: no axis " + std::string(axis));
  return 0.f;
}

Vec3 Input::acceleration() { return Frame().acceleration; }

int Input::touchCount() { return static_cast<int>(Frame().touches.size()); }

TouchPoint Input::GetTouch(int index) {
  const auto& t = Frame().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : TouchPoint{};
}
bool Input::GetKey(KeyCode k) { return Frame().keysHeld[Key(k)]; }
bool Input::GetKeyDown(KeyCode k) { return Frame().keysDown[Key(k)]; }
bool Input::GetKeyUp(KeyCode k) { return Frame().keysUp[Key(k)]; }

int Input::gamepadCount() { return Frame().pad.connected; }
bool Input::GetPadButton(PadButton b) { return Frame().pad.held[static_cast<std::size_t>(b)]; }
bool Input::GetPadButtonDown(PadButton b) { return Frame().pad.down[static_cast<std::size_t>(b)]; }
bool Input::GetPadButtonUp(PadButton b) { return Frame().pad.up[static_cast<std::size_t>(b)]; }
float Input::GetPadAxis(PadAxis a) { return Frame().pad.axes[static_cast<std::size_t>(a)]; }

bool Input::AnyKeyOrPad() {
  const InputFrame& f = Frame();
  // The edges count too: a key pressed and released between two polls is down and up without being
  // held.
  if (f.keysHeld.any() || f.keysDown.any() || f.keysUp.any()) return true;
  const GamepadState& pad = f.pad;
  if (pad.held.any() || pad.down.any() || pad.up.any()) return true;
  for (float a : pad.axes)
    if (a != 0.f) return true;
  return false;
}

}  // namespace cb
