#include "world/trigger_move_ai.h"

#include <string>

#include "platform/core/class_builder.h"
#include "platform/physics/collider.h"

namespace curbside {

CB_DEFINE_CLASS(TriggerMoveAI, cb::Component)
void TriggerMoveAI::Describe(cb::ClassBuilder<TriggerMoveAI>& c) { c.field("objToMove", &TriggerMoveAI::objToMove); }

void TriggerMoveAI::OnTriggerEnter(cb::Collider& other) {
  if (other.gameObject().name.find("colBody") == std::string::npos) return;
  // Copied first: a receiver may change the list while it hears the message.
  const std::vector<cb::Ref<cb::GameObject>> targets = objToMove;
  for (const cb::Ref<cb::GameObject>& r : targets)
    if (cb::GameObject* g = r.get()) g->BroadcastMessage("MoveNow", {}, cb::SendMessageOptions::DontRequireReceiver);
}

}  // namespace curbside
