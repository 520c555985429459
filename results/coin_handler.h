#pragma once
// CoinHandler: a star pickup on the course. Driving the car's body ("colBody",
// exactly) through it adds one star to the run and removes the pickup.
#include "platform/core/component.h"

namespace curbside {

class CoinHandler : public cb::Component {
  CB_COMPONENT(CoinHandler)
 public:
  /// The star has been taken; a second contact (even in the same frame) takes nothing.
  bool isCollected = false;

  /// On the car body: GameData.starCollected + 1, the pickup destroyed, "StarSound" at the main camera.
  void OnTriggerEnter(cb::Collider& other) override;
};

}  // namespace curbside
