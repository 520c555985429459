// Losing a level: the crash and its second chance from a save point, the
// time-out and its second chance for coins or a video, the level-failed page.
#include "ads/ads_iap_bridge.h"
#include "level/game_manager.h"
#include "level/level_tweens.h"
#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "progress/counter_sum.h"
#include "progress/game_data.h"

namespace curbside {

namespace {

constexpr int kSecondChanceCoins = 200;
constexpr float kHardHit = 16.7f;  // m/s (60 km/h): the loudest, lowest crash and the hardest shake

// Pages come and go by a one-second bouncing scale: (1, 1) shows, (0, 0) hides.
void ScalePage(const cb::Ref<cb::GameObject>& page, float to, float delay = 0.f) {
  level_tweens::ScaleTo(page.get(), to, 1.f, cb::Ease::OutBounce, cb::TweenAxes::XY, delay);
}

}  // namespace

void GameManager::FeelCrash() {
  // The contact is reported once the step has stopped the car: the speed it came at is the
  // one the step began with.
  float speed = impactSpeed;
  impactSpeed = 0.f;
  if (cb::GameObject* car = player.get())
    if (auto* controller = car->GetComponent<cb::CarController>())
      speed = std::max(speed, controller->stepStartSpeed());
  float hard = std::clamp(speed / kHardHit, 0.f, 1.f);
  if (cb::AudioSource* s = crashSound.get()) {
    // A knock while a harder crash still sounds plays again with the harder crash's tone.
    if (s->isPlaying()) hard = std::max(hard, (s->volume() - 0.45f) / 0.55f);
    s->SetVolume(0.45f + 0.55f * hard);
    s->SetPitch(1.25f - 0.5f * hard);
  }
  if (auto* cam = cb::Engine::Get().FindObjectOfType<cb::FollowCamera>())
    cam->Shake(0.04f + 0.3f * hard, 0.3f + 0.4f * hard);
}

void GameManager::LevelFailedByCrash() {
  if (isPageThere) return;
  lostToTime_ = false;
  FeelCrash();
  if (cb::AudioSource* s = crashSound.get()) s->Play();
  // The page follows two seconds later; the run goes on meanwhile.
  Invoke(GameData::canSavePlayer() ? "TweenSaveMeCrash" : "ShowLevelFailed", 2.f);
}

void GameManager::TweenSaveMeCrash() {
  ScalePage(saveMeCrash, 1.f);
  ScalePage(closeBtnSM, 1.f, 3.f);
  HideAllInGameContent();
}

void GameManager::DeTweenSaveMeCrash() { ScalePage(saveMeCrash, 0.f); }

void GameManager::OnSaveMeCrash() { AdsIAPBridge::ShowRewardVideo(7); }

void GameManager::OnCancleSaveMeCrash() {
  GameData::canSaveLoad = false;
  DeTweenSaveMeCrash();
  ShowLevelFailed();
}

void GameManager::OnSaveMeCallBackContinue() {
  DeTweenSaveMeCrash();
  // The save point is still recorded: the new start places the car there.
  cb::Engine::Get().LoadScene("InGame");
}

void GameManager::OnSaveMe() {
  lostToTime_ = true;
  HideAllInGameContent();
  ScalePage(saveMePanel, 1.f);
}

void GameManager::OnUseCoinsToContinue() {
  const int coins = GameData::GetCoins();
  if (coins < kSecondChanceCoins) return;
  GameData::SetCoins(CounterSum(coins, -kSecondChanceCoins));
  ScalePage(saveMePanel, 0.f);
  SaveFor20Sec();
  ShowAllInGameContent();
  isPageThere = false;
}

void GameManager::OnWatchToContinue() {
  OnClick();
  AdsIAPBridge::ShowRewardVideo(6);
}

void GameManager::SaveFor20Sec() {
  // Sixty more seconds in white; the beeps have had their turn in this level.
  if (cb::Text* t = timerText.get()) t->color = cb::Color(1.f, 1.f, 1.f, 1.f);
  levelTime = 60.f;
  _startTime = static_cast<float>(cb::Time::time());
  stopTimer = false;
  if (cb::GameObject* g = startCarSound.get())
    if (auto* s = g->GetComponent<cb::AudioSource>()) s->Play();
}

void GameManager::OnCloseSaveMe() {
  OnClick();
  ScalePage(saveMePanel, 0.f);
  isPageThere = false;
  ShowLevelFailed();
}

void GameManager::ShowLevelFailed() {
  if (isPageThere) return;
  if (beapCouritne) StopRoutine(beapCouritne);
  AdsIAPBridge::ShowInterestitial();
  isPageThere = true;
  HideAllInGameContent();
  if (cb::Text* t = failReasonText.get()) t->text = lostToTime_ ? "Time is up" : "You hit a barrier";
  if (cb::store::Current().GetString("Music", "") == "On")
    if (cb::GameObject* g = levelFailedObj.get())
      if (auto* s = g->GetComponent<cb::AudioSource>()) s->SetEnabled(true);
  ScalePage(levelFailedObj, 1.f);
}

void GameManager::OnRetryFail() {
  OnClick();
  ScalePage(levelFailedObj, 0.f);
  StartRoutine(LoadLevelAgain());
}

void GameManager::OnHomeFail() {
  OnClick();
  ScalePage(levelFailedObj, 0.f);
  StartRoutine(LoadMenu());
}

}  // namespace curbside
