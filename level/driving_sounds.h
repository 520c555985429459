#pragma once
// DrivingSounds: what the car sounds like beside what the level's rules play.
// The motor (GameManager.acceleration) is pitched by the wheels' speed, with
// a gear's worth of rise at a time, and pushed harder (a rougher, brighter
// timbre) the more throttle is on; its volume is left to the accelerator's
// ramps. The tyres squeal when the car brakes hard or turns tightly at speed,
// louder the harder they work. The parking gauge ticks higher at each step it
// fills.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class AudioSource;
class CarController;
}  // namespace cb

namespace curbside {

class DrivingSounds : public cb::Component {
  CB_COMPONENT(DrivingSounds)
 public:
  cb::Ref<cb::AudioSource> squeal;  // looping tyre skid
  cb::Ref<cb::AudioSource> gauge;   // the gauge's tick
  /// How hard the tyres work now, 0..1 (the squeal's loudness).
  float slip() const { return slip_; }

  void Update() override;

 private:
  float slip_ = 0.f;
  float lastFill_ = -1.f;
  cb::Ref<cb::CarController> car_;  // the first controller on carOf_, the player it was found on
  cb::Ref<cb::GameObject> carOf_;
};

}  // namespace curbside
