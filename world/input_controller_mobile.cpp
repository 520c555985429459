/*
 * Passes touch drags on as look input. Awake finds the controller on the same object, and each
 * Update reads the aim area's drag, scales it and writes it to mouseDirection, which the
 * RotationController adds to its target angles.
 */
#include "world/input_controller_mobile.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace curbside {

CB_DEFINE_CLASS(InputControllerMobile, cb::Component)
void InputControllerMobile::Describe(cb::ClassBuilder<InputControllerMobile>& c) {
  c.field("RController", &InputControllerMobile::RController)
      .field("touchAim", &InputControllerMobile::touchAim)
      .field("touchShoot", &InputControllerMobile::touchShoot)
      .field("TouchSensMult", &InputControllerMobile::TouchSensMult)
      .field("touchZoom", &InputControllerMobile::touchZoom)
      .field("touchJump", &InputControllerMobile::touchJump)
      .field("touchSwitch", &InputControllerMobile::touchSwitch)
      .field("ImgButton", &InputControllerMobile::ImgButton);
}

void InputControllerMobile::Awake() { RController = gameObject().GetComponent<RotationController>(); }

void InputControllerMobile::Start() { cb::Engine::Get().targetFrameRate = 60; }

// With TouchSensMult at 0.05, a drag of (40, 10) becomes (2, -0.5).
void InputControllerMobile::Update() {
  // Stays zero without an aim area, so the view gets no input instead of keeping the last one.
  cb::Vec2 d{0.f};
  if (TouchArea* aim = touchAim.get()) d = aim->DragDirection();
  if (TouchArea* shoot = touchShoot.get()) shoot->DragDirection();
  // Screen drags count y downwards; looking up is positive.
  if (RotationController* rc = RController.get()) rc->mouseDirection = {d.x * TouchSensMult, -d.y * TouchSensMult};
}

}  // namespace curbside
