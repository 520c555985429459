// Winning a level: the three bay volumes filled, the lever into P, four
// seconds of the gauge filling; or the finish volume.
#include "level/game_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace curbside {

namespace {
void ShowGauge(cb::Image* gauge, bool on) {
  if (!gauge) return;
  gauge->gameObject().SetActive(on);
  gauge->fillAmount = 0.f;
}
}  // namespace

void GameManager::OnPark(std::string currentCol) {
  if (currentCol == "Front")
    isFront = true;
  else if (currentCol == "Back")
    isback = true;
  else if (currentCol == "Middle")
    isMiddle = true;
  // Filling the bay alone never starts the check: the lever has to go into P.
  if (isFront && isback && isMiddle && !isStay) isStay = true;
}

void GameManager::OnNotPark(std::string currentCol) {
  if (currentCol == "Front")
    isFront = false;
  else if (currentCol == "Back")
    isback = false;
  else if (currentCol == "Middle")
    isMiddle = false;
  else
    return;
  StopParking();
}

void GameManager::StopParking() {
  isStay = false;
  if (parkingRoutine) {
    StopRoutine(parkingRoutine);
    parkingRoutine = {};
  }
  ShowGauge(parkingImage.get(), false);
}

void GameManager::OnParkGear() {
  if (!isStay) return;
  parkingRoutine = StartRoutine(CheckForParking());
  ShowGauge(parkingImage.get(), true);
}

cb::Routine GameManager::CheckForParking() {
  co_await cb::Wait(1.f);
  if (cb::Image* g = parkingImage.get()) g->fillAmount = 0.35f;
  co_await cb::Wait(1.f);
  if (cb::Image* g = parkingImage.get()) g->fillAmount = 0.7f;
  co_await cb::Wait(1.f);
  if (cb::Image* g = parkingImage.get()) g->fillAmount = 1.f;
  onWinEffect.Invoke(*this);
  HideAllInGameContent();
  co_await cb::Wait(1.f);
  onLevelWon.Invoke(*this);
}

void GameManager::OnFinished() { StartRoutine(LoadLevelCompleteWithEffect()); }

cb::Routine GameManager::LoadLevelCompleteWithEffect() {
  HideAllInGameContent();
  co_await cb::Wait(3.f);
  onLevelWon.Invoke(*this);
}

void GameManager::StopCar() {
  if (cb::GameObject* car = player.get())
    if (auto* body = car->GetComponent<cb::Rigidbody>()) body->drag += 3.f;
}

}  // namespace curbside
