#pragma once
// ButtonController: a floor button. A collider resting on its trigger volume
// presses it ("AnimateIn" to `messageTo`, the "ButtonIn" sound); a collider
// leaving releases it ("AnimateOut", the "ButtonOut" sound). Each new sound
// replaces the one before.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class ButtonController : public cb::Component {
  CB_COMPONENT(ButtonController)
 public:
  /// Receives "AnimateIn" and "AnimateOut" (a receiver is required); set by the scene.
  cb::Ref<cb::GameObject> messageTo;

  /// The first stay report after the button was free presses it; later ones do nothing.
  void OnTriggerStay(cb::Collider& other) override;
  /// Any collider leaving releases the button.
  void OnTriggerExit(cb::Collider& other) override;

 private:
  void Sound(const char* resource);

  cb::Ref<cb::GameObject> soundObj;  // the last sound this button made
  bool isStay = false;
};

}  // namespace curbside
