/*
 * Finds the agent once at start but reads the target's position only when MoveNow runs, so a
 * target that moves afterwards is not followed until the next call.
 */
#include "world/simple_ai.h"

#include "platform/core/class_builder.h"
#include "platform/core/log.h"
#include "platform/physics/nav_agent.h"

namespace curbside {

CB_DEFINE_CLASS(SimpleAI, cb::Component)
void SimpleAI::Describe(cb::ClassBuilder<SimpleAI>& c) {
  // TriggerMoveAI broadcasts this same string, so the two must change together.
  c.op("MoveNow", &SimpleAI::MoveNow)
      .field("_aiAgent", &SimpleAI::_aiAgent)
      .field("destination", &SimpleAI::destination)
      .required();
}

void SimpleAI::Start() { _aiAgent = gameObject().GetComponent<cb::NavAgent>(); }

void SimpleAI::MoveNow() {
  cb::log::Info("Moving Now");
  cb::NavAgent* agent = _aiAgent.get();
  cb::GameObject* target = destination.get();
  // A course without its agent or target keeps the car standing.
  if (agent && target) agent->SetDestination(target->transform().position());
}

}  // namespace curbside
