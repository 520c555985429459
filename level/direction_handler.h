#pragma once
// DirectionHandler: a trigger along the course that shows its direction sign
// when the car's body passes.
#include "platform/core/component.h"

namespace curbside {

class DirectionHandler : public cb::Component {
  CB_COMPONENT(DirectionHandler)
 public:
  int directionNo = 0;
  void OnTriggerEnter(cb::Collider& other) override;
};

}  // namespace curbside
