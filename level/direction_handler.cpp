/*
 * Passes directionNo to the level's GameManager when a collider whose object name contains
 * "colBody" enters the trigger. Other colliders are ignored, and without a GameManager instance
 * nothing happens.
 */
#include "level/direction_handler.h"

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/physics/collider.h"

namespace curbside {

void DirectionHandler::OnTriggerEnter(cb::Collider& other) {
  if (other.gameObject().name.find("colBody") == std::string::npos) return;
  if (GameManager* gm = GameManager::instance.get()) gm->ShowDirection(directionNo);
}

CB_DEFINE_CLASS(DirectionHandler, cb::Component)
void DirectionHandler::Describe(cb::ClassBuilder<DirectionHandler>& c) {
  c.field("directionNo", &DirectionHandler::directionNo);
}

}  // namespace curbside
