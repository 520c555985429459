// The choices on the level-complete page: next level for a random payment,
// retry, home, the fixed coin gift and the video claims, and where the game
// goes after them.
#include <string>

#include "ads/ads_iap_bridge.h"
#include "level/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/tween/tween.h"
#include "progress/game_data.h"

namespace {

void ScaleTo(cb::GameObject* g, cb::Vec3 to, float time, float delay, cb::TweenAxes axes) {
  if (!g) return;
  cb::TweenArgs a;
  a.target = to;
  a.time = time;
  a.delay = delay;
  a.ease = cb::Ease::Linear;
  a.isLocal = true;
  a.axes = axes;
  cb::Tween::ScaleTo(*g, a);
}

}  // namespace

void GameManager::OnPlayCom() {
  reward = cb::random::Range(180, 249);
  GameData::SetCoins(GameData::GetCoins() + reward);
  OnClick();
  OnNextLevel();
}

void GameManager::OnNextLevel() {
  DeTweenLevelCompleted();
  const int next = GameData::GetLevel() + 1;
  if (next < static_cast<int>(Levels.size())) GameData::SetLevel(next);  // the last level is played again
  if (cb::GameObject* badge = finishBadge.get()) {
    if (auto* anim = badge->GetComponent<cb::Animator>()) anim->SetEnabled(false);
    ScaleTo(badge, cb::Vec3(0.f), 0.5f, 0.f, cb::TweenAxes::XYZ);
  }
  GameData::SetComeFrom("Com");
  CheckForLuckyPanelElseLoadMenu();
}

void GameManager::CheckForLuckyPanelElseLoadMenu() {
  if (canShowLuckyPanel) {
    SwipeTheLuckyBoxes();
    if (cb::GameObject* panel = luckyPanel.get()) {
      cb::TweenArgs a;
      a.target = cb::Vec3(0.f);
      a.time = 1.f;
      a.ease = cb::Ease::OutBounce;
      a.isLocal = true;
      a.axes = cb::TweenAxes::X;
      cb::Tween::MoveTo(*panel, a);
    }
  } else if (!GameData::IsMonstercartutorialShow()) {
    StartRoutine(LoadMenu());
  } else {
    GameData::canSaveLoad = false;
    StartRoutine(LoadLevelAgain());
  }
}

void GameManager::OnRetryCom() {
  OnClick();
  if (cb::GameObject* panel = LevelCompletedPanel.get()) panel->SetActive(false);
  StartRoutine(LoadLevelAgain());
}

void GameManager::OnHomeCom() {
  OnClick();
  DeTweenLevelCompleted();
  StartRoutine(LoadMenu());
}

void GameManager::OnClaim10Min() {
  GameData::SetCoins(GameData::GetCoins() + 250);
  StartRoutine(AnimateCoins());
}

cb::Routine GameManager::AnimateCoins() {
  if (cb::GameObject* pack = coinsAnimationPack.get()) pack->SetActive(true);
  co_await cb::Wait(1.f);
  ScaleTo(minutesRewards.get(), cb::Vec3(0.f), 0.5f, 0.25f, cb::TweenAxes::XY);
  CheckForLuckyPanelElseLoadMenu();
}

void GameManager::CalimRewardCom(int rewardval) {
  if (done) return;
  OnClick();
  AdsIAPBridge::ShowRewardVideo(4);
  valRewradCom = rewardval;
  cb::log::Info("rewad" + std::to_string(rewardval));
  done = true;
}

void GameManager::XCoinsClaim() { AdsIAPBridge::ShowRewardVideo(8); }

void GameManager::ButtonSkipLevel() { AdsIAPBridge::ShowRewardVideo(9); }
