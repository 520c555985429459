#pragma once
// CarLights: the lamps at the back of a car light up as a driver would expect:
// the brake lights while the pedals or the handbrake slow the car, the reverse
// lights while it drives backwards. It reads the CarController on its object
// each frame, after everything that writes the pedals, and sets the lamps when
// what they show changes.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class CarController;
}  // namespace cb

namespace curbside {

class CarLights : public cb::Component {
  CB_COMPONENT(CarLights)

 public:
  std::vector<cb::Ref<cb::GameObject>> brakeLamps;
  std::vector<cb::Ref<cb::GameObject>> reverseLamps;

  /// The brake lights are lit (as of the last frame).
  bool braking() const { return braking_; }
  /// The reverse lights are lit.
  bool reversing() const { return reversing_; }

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  bool braking_ = false;
  bool reversing_ = false;
  // What the lamps were last set to show, and which lamps they were.
  bool lit_ = false;
  bool litBraking_ = false;
  bool litReversing_ = false;
  std::vector<cb::Ref<cb::GameObject>> litBrakeLamps_;
  std::vector<cb::Ref<cb::GameObject>> litReverseLamps_;
  cb::Ref<cb::CarController> car_;  // kept from frame to frame; looked for again once it is gone
};

}  // namespace curbside
