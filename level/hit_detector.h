#pragma once
// HitDetector: the crash sensor on the vehicle. A collision with an object
// tagged "Obstacle" ends the run.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class GameManager;

class HitDetector : public cb::Component {
  CB_COMPONENT(HitDetector)
 public:
  cb::Ref<GameManager> GameM;
  void Start() override;
  void OnCollisionEnter(const cb::Collision& collision) override;
};

}  // namespace curbside
