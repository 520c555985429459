#pragma once
// DollarHandler: a cash pickup on the course. Driving the car's body ("colBody",
// exactly) through it stores 10 more coins at once and removes the pickup.
#include "platform/core/component.h"

namespace curbside {

class DollarHandler : public cb::Component {
  CB_COMPONENT(DollarHandler)
 public:
  /// The cash has been taken; a second contact (even in the same frame) takes nothing.
  bool isCollected = false;

  /// On the car body: the pickup destroyed, "CoinSound" at the main camera, 10 coins stored.
  void OnTriggerEnter(cb::Collider& other) override;
};

}  // namespace curbside
