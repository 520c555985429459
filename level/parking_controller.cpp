/*
 * Filters trigger contacts by object name and reports its bay part to GameManager: OnPark for as
 * long as the collider stays, OnNotPark when it leaves.
 */
#include "level/parking_controller.h"

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace curbside {

void ParkingController::Start() { GameM = cb::Engine::Get().FindObjectOfType<GameManager>(); }

void ParkingController::OnTriggerStay(cb::Collider& other) {
  if (other.gameObject().name != colliderName) return;
  // This repeats while the car stands in the bay, which OnPark tolerates because it just sets
  // flags that stay set.
  if (GameManager* gm = GameM.get()) gm->OnPark(message);
}

void ParkingController::OnTriggerExit(cb::Collider& other) {
  if (other.gameObject().name != colliderName) return;
  if (GameManager* gm = GameM.get()) gm->OnNotPark(message);
}

CB_DEFINE_CLASS(ParkingController, cb::Component)
void ParkingController::Describe(cb::ClassBuilder<ParkingController>& c) {
  c.field("message", &ParkingController::message)
      .field("colliderName", &ParkingController::colliderName)
      .field("GameM", &ParkingController::GameM);
}

}  // namespace curbside
