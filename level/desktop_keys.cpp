#include "level/desktop_keys.h"

#include <initializer_list>

#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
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

}  // namespace

void DesktopKeys::Press(const cb::Ref<cb::PressWidget>& widget, bool down, std::size_t slot) {
  if (held_.size() <= slot) held_.resize(slot + 1);
  Held& h = held_[slot];
  cb::PressWidget* w = widget.get();
  if (down && !h.byKey && w && w->isActiveAndEnabled()) {
    w->Hold(1.f);
    h = {widget, true};
  } else if (!down && h.byKey) {
    if (cb::PressWidget* was = h.widget.get()) was->Release();
    h.byKey = false;
  }
}

void DesktopKeys::Update() {
  using K = cb::KeyCode;
  Press(gasButton, AnyHeld({K::UpArrow, K::W}), 0);
  Press(brakeButton, AnyHeld({K::DownArrow, K::S}), 1);
  Press(leftButton, AnyHeld({K::LeftArrow, K::A}), 2);
  Press(rightButton, AnyHeld({K::RightArrow, K::D}), 3);
  Press(handbrakeButton, AnyHeld({K::Space}), 4);
  Press(NOSButton, AnyHeld({K::LeftShift, K::RightShift}), 5);
  ClickOnKey(K::R, reverseButton);
  ClickOnKey(K::F, driveButton);
  ClickOnKey(K::P, parkButton);
  ClickOnKey(K::C, cameraButton);
}

void DesktopKeys::OnDisable() {
  for (Held& h : held_)
    if (h.byKey)
      if (cb::PressWidget* w = h.widget.get()) w->Release();
  held_.clear();
}

CB_DEFINE_CLASS(DesktopKeys, cb::Component)
void DesktopKeys::Describe(cb::ClassBuilder<DesktopKeys>& c) {
  using D = DesktopKeys;
  c.field("gasButton", &D::gasButton)
      .field("brakeButton", &D::brakeButton)
      .field("leftButton", &D::leftButton)
      .field("rightButton", &D::rightButton)
      .field("handbrakeButton", &D::handbrakeButton)
      .field("NOSButton", &D::NOSButton)
      .field("reverseButton", &D::reverseButton)
      .field("driveButton", &D::driveButton)
      .field("parkButton", &D::parkButton)
      .field("cameraButton", &D::cameraButton);
}

}  // namespace curbside
