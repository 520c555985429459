/*
 * Turns keys and pad input into presses of the level's on-screen controls. Each frame Update works
 * out one amount per driving widget, the larger of the key's 1 and the pad's value, and hands it
 * to Press with a fixed slot number. The slot's entry in held_ remembers what was pressed, so a
 * later frame or OnDisable can let go of it. The gear, camera and pause buttons keep no such
 * state: they are clicked once as the key or pad button goes down.
 */
#include "level/desktop_keys.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_ring.h"
#include "platform/vehicle/press_widget.h"

namespace curbside {

namespace {

bool AnyHeld(std::initializer_list<cb::KeyCode> keys) {
  for (cb::KeyCode k : keys)
    if (cb::Input::GetKey(k)) return true;
  return false;
}

void ClickOnKey(cb::KeyCode key, const cb::Ref<cb::Button>& button) {
  if (!cb::Input::GetKeyDown(key)) return;
  if (cb::Button* b = button.get()) b->Click();
}

void ClickOnPad(cb::PadButton pad, const cb::Ref<cb::Button>& button) {
  if (!cb::Input::GetPadButtonDown(pad)) return;
  if (cb::Button* b = button.get()) b->Click();
}

float Amount(bool held) { return held ? 1.f : 0.f; }

}  // namespace

// Needs the same slot for the same control on each call, since the slot is the only link between a
// press and its release. Hold is sent on the first press and again when the widget's input differs
// from amount: a trigger going from 0.4 to 0.7 sends Hold(0.7), a steady key sends nothing more.
void DesktopKeys::Press(const cb::Ref<cb::PressWidget>& widget, float amount, std::size_t slot) {
  if (held_.size() <= slot) held_.resize(slot + 1);
  Held& h = held_[slot];
  cb::PressWidget* w = widget.get();
  const bool down = amount > 0.f;
  if (down && w && w->isActiveAndEnabled()) {
    if (!h.byKey || w->input() != amount) w->Hold(amount);  // a stick or trigger moves on
    h = {widget, true};
  } else if (!down && h.byKey) {
    // The remembered widget is released, not the one passed in, because the field may point
    // elsewhere by now.
    if (cb::PressWidget* was = h.widget.get()) was->Release();
    h.byKey = false;
  }
}

void DesktopKeys::Update() {
  // Nothing pressed, nothing to let go of: most frames on a phone, and between key presses.
  if (!cb::Input::AnyKeyOrPad() && std::none_of(held_.begin(), held_.end(), [](const Held& h) { return h.byKey; }))
    return;
  using K = cb::KeyCode;
  using P = cb::PadButton;
  const float stick = cb::Input::GetPadAxis(cb::PadAxis::LeftX);
  // The stick is one signed axis: at -0.6 padLeft becomes 0.6, while padRight stays at max(0,
  // -0.6) = 0.
  const float padLeft = std::max(Amount(cb::Input::GetPadButton(P::DpadLeft)), -stick);
  const float padRight = std::max(Amount(cb::Input::GetPadButton(P::DpadRight)), stick);
  Press(gasButton, std::max(Amount(AnyHeld({K::UpArrow, K::W})), cb::Input::GetPadAxis(cb::PadAxis::RightTrigger)), 0);
  Press(brakeButton, std::max(Amount(AnyHeld({K::DownArrow, K::S})), cb::Input::GetPadAxis(cb::PadAxis::LeftTrigger)),
        1);
  Press(leftButton, std::max(Amount(AnyHeld({K::LeftArrow, K::A})), padLeft), 2);
  Press(rightButton, std::max(Amount(AnyHeld({K::RightArrow, K::D})), padRight), 3);
  Press(handbrakeButton, Amount(AnyHeld({K::Space}) || cb::Input::GetPadButton(P::LeftShoulder)), 4);
  Press(NOSButton, Amount(AnyHeld({K::LeftShift, K::RightShift})), 5);
  ClickOnKey(K::R, reverseButton);
  ClickOnKey(K::F, driveButton);
  ClickOnKey(K::P, parkButton);
  ClickOnKey(K::C, cameraButton);
  ClickOnPad(P::X, reverseButton);
  ClickOnPad(P::Y, parkButton);
  ClickOnPad(P::RightShoulder, cameraButton);
  ClickOnPad(P::Start, pauseButton);
  // A is D, unless a page's buttons are up: then it clicks the one in the focus ring.
  if (cb::Input::GetPadButtonDown(P::A)) {
    cb::FocusRing* ring = cb::FocusRing::Current();
    if (!ring || !ring->HasReach()) ClickOnPad(P::A, driveButton);
  }
}

void DesktopKeys::OnDisable() {
  for (Held& h : held_)
    if (h.byKey)
      if (cb::PressWidget* w = h.widget.get()) w->Release();
  // Press grows the list again when it is next called.
  held_.clear();
}

CB_DEFINE_CLASS(DesktopKeys, cb::Component)
void DesktopKeys::Describe(cb::ClassBuilder<DesktopKeys>& c) {
  using D = DesktopKeys;
  DescribeButtons(c);
  c.field("reverseButton", &D::reverseButton)
      .field("driveButton", &D::driveButton)
      .field("parkButton", &D::parkButton)
      .field("cameraButton", &D::cameraButton)
      .field("pauseButton", &D::pauseButton);
}

}  // namespace curbside
