#pragma once
// TriggerMoveAI: a trigger volume on the course that sets traffic going when
// the player's car body ("colBody" anywhere in the collider's object name)
// enters it. Every entry sends the message again.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class TriggerMoveAI : public cb::Component {
  CB_COMPONENT(TriggerMoveAI)
 public:
  /// Objects told "MoveNow", in order; set by the scene.
  std::vector<cb::Ref<cb::GameObject>> objToMove;

  /// On the car body: broadcasts "MoveNow" to each object of objToMove (no receiver needed).
  void OnTriggerEnter(cb::Collider& other) override;
};

}  // namespace curbside
