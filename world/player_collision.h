#pragma once
// PlayerCollision: on the player's car. Obstacles crash the car; a save point
// driven through is recorded (once: it is switched off at once) so that a
// second chance after a crash restarts there.
#include "platform/core/component.h"

namespace curbside {

class PlayerCollision : public cb::Component {
  CB_COMPONENT(PlayerCollision)
 public:
  /// A collision with an object tagged "Obstacle" crashes the car.
  void OnCollisionEnter(const cb::Collision& collision) override;
  /// A trigger tagged "SavePoint" is recorded; one tagged "Obstacle" crashes the car.
  void OnTriggerEnter(cb::Collider& other) override;
};

}  // namespace curbside
