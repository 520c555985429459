// Losing a level: the crash and its second chance from a save point, the
// time-out and its second chance for coins or a video, the level-failed page.
#include "ads/ads_iap_bridge.h"
#include "level/game_manager.h"
#include "level/level_tweens.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "progress/counter_sum.h"
#include "progress/game_data.h"

namespace curbside {

namespace {

constexpr int kSecondChanceCoins = 200;

// Pages come and go by a one-second bouncing scale: (1, 1) shows, (0, 0) hides.
void ScalePage(const cb::Ref<cb::GameObject>& page, float to, float delay = 0.f) {
  level_tweens::ScaleTo(page.get(), to, 1.f, cb::Ease::OutBounce, cb::TweenAxes::XY, delay);
}

}  // namespace

void GameManager::LevelFailedByCrash() {
  if (isPageThere) return;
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
