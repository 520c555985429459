#pragma once
// DesktopKeys: the keyboard of a desktop presses the level's own on-screen
// controls: the arrow keys or W/A/S/D the pedals and the steering buttons,
// space the handbrake, shift the boost, R, F and P the gear lever's reverse,
// drive and park buttons (D steers right) and C the camera button. A key
// only ever presses a widget that is on screen, and releases only what it
// pressed, so touches and scripts are left alone.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/input/key_code.h"

namespace cb {
class Button;
class PressWidget;
}  // namespace cb

namespace curbside {

class DesktopKeys : public cb::Component {
  CB_COMPONENT(DesktopKeys)
 public:
  cb::Ref<cb::PressWidget> gasButton;
  cb::Ref<cb::PressWidget> brakeButton;
  cb::Ref<cb::PressWidget> leftButton;
  cb::Ref<cb::PressWidget> rightButton;
  cb::Ref<cb::PressWidget> handbrakeButton;
  cb::Ref<cb::PressWidget> NOSButton;
  cb::Ref<cb::Button> reverseButton;
  cb::Ref<cb::Button> driveButton;
  cb::Ref<cb::Button> parkButton;
  cb::Ref<cb::Button> cameraButton;

  void Update() override;
  void OnDisable() override;

 private:
  struct Held {
    cb::Ref<cb::PressWidget> widget;
    bool byKey = false;
  };
  void Press(const cb::Ref<cb::PressWidget>& widget, bool down, std::size_t slot);
  std::vector<Held> held_;
};

}  // namespace curbside
