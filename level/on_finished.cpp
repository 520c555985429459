/*
 * An object tagged Player entering the volume starts GameManager's level-complete routine, loses
 * its car controller, gains drag and sets off the effects.
 */
#include "level/on_finished.h"

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/car_controller.h"

namespace curbside {

void OnFinished::OnTriggerEnter(cb::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  GameManager* gm = GameManager::instance.get();
  // Without a level controller the finish does nothing at all, effects included.
  if (!gm) return;
  gm->OnFinished();
  if (cb::GameObject* car = gm->player.get())
    if (auto* controller = car->GetComponent<cb::CarController>()) controller->SetEnabled(false);
  gm->StopCar();
  StartRoutine(ShowEffects());
}

cb::Routine OnFinished::ShowEffects() {
  // The routine runs beside GameManager's own three-second wait, so the effects come on well
  // before onLevelWon.
  co_await cb::Wait(0.2f);
  for (auto& e : effect)
    if (cb::GameObject* g = e.get()) g->SetActive(true);
  co_await cb::Wait(0.3f);
}

CB_DEFINE_CLASS(OnFinished, cb::Component)
void OnFinished::Describe(cb::ClassBuilder<OnFinished>& c) {
  c.field("effect", &OnFinished::effect).op("ShowEffects", &OnFinished::ShowEffects);
}

}  // namespace curbside
