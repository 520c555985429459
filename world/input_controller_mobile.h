#pragma once
// InputControllerMobile: feeds a finger's drag on the screen to the
// RotationController on the same object as its look input.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "world/rotation_controller.h"
#include "world/touch_area.h"

namespace curbside {

class InputControllerMobile : public cb::Component {
  CB_COMPONENT(InputControllerMobile)
 public:
  /// The RotationController on this object, found when the object is created.
  cb::Ref<RotationController> RController;
  /// The area whose drag turns the view.
  cb::Ref<TouchArea> touchAim;
  /// A second area, queried each frame; its drag turns nothing.
  cb::Ref<TouchArea> touchShoot;
  /// Look input per pixel of drag (the controller turns it into degrees with its sensitivity).
  float TouchSensMult = 0.05f;
  // Set by scenes that carry them; nothing reads them.
  cb::Ref<TouchArea> touchZoom;
  cb::Ref<TouchArea> touchJump;
  cb::Ref<TouchArea> touchSwitch;
  cb::Ref<cb::GameObject> ImgButton;

  void Awake() override;
  /// Asks the application for 60 frames a second.
  void Start() override;
  /// mouseDirection = (drag x, -drag y) times TouchSensMult, the drag measured with y down.
  void Update() override;
};

}  // namespace curbside
