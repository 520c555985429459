#pragma once
// DesktopKeys: the keyboard of a desktop and a gamepad press the level's own
// on-screen controls. Keys: the arrow keys or W/A/S/D the pedals and the
// steering buttons, space the handbrake, shift the boost, R, F and P the gear
// lever's reverse, drive and park buttons (D steers right) and C the camera
// button. Pad: the left stick or the d-pad steers (the stick as far as it is
// pushed), the right trigger is GAS and the left BRAKE (as far as they are
// pulled), X, A and Y press R, D and P, the right shoulder the camera, the
// left shoulder the handbrake, Start the pause button (B is the back key).
// While a page's buttons are in the focus ring's reach, A is the ring's.
// A key only ever presses a widget that is on screen, and releases only what
// it pressed, so touches and scripts are left alone.
#include <vector>

#include "level/drive_buttons.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/input/key_code.h"

namespace cb {
class Button;
class PressWidget;
}  // namespace cb

namespace curbside {

class DesktopKeys : public cb::Component, public DriveButtons {
  CB_COMPONENT(DesktopKeys)
 public:
  // The pedals and steering widgets are the DriveButtons; these are the lever's and the top bar's.
  cb::Ref<cb::Button> reverseButton;
  cb::Ref<cb::Button> driveButton;
  cb::Ref<cb::Button> parkButton;
  cb::Ref<cb::Button> cameraButton;
  cb::Ref<cb::Button> pauseButton;

  void Update() override;
  void OnDisable() override;

 private:
  struct Held {
    cb::Ref<cb::PressWidget> widget;
    bool byKey = false;
  };
  void Press(const cb::Ref<cb::PressWidget>& widget, float amount, std::size_t slot);
  std::vector<Held> held_;
};

}  // namespace curbside
