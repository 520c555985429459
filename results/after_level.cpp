// The choices on the level-complete page: next level for a random payment,
// retry, home, the fixed coin gift and the video claims, and where the game
// goes after them.
#include <string>

#include "ads/ads_iap_bridge.h"
#include "level/game_manager.h"
#include "level/level_tweens.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "progress/counter_sum.h"
#include "progress/game_data.h"

namespace curbside {

void GameManager::OnPlayCom() {
  reward = cb::random::Range(180, 249);
  // The payment goes to the store before OnNextLevel starts any change of scene, so the coins are
  // kept whichever way the game goes next.
  GameData::SetCoins(CounterSum(GameData::GetCoins(), reward));
  OnClick();
  OnNextLevel();
}

void GameManager::OnNextLevel() {
  DeTweenLevelCompleted();
  const int next = CounterSum(GameData::GetLevel(), 1);
  // With 20 levels, a stored 18 becomes 19, while 19 stays because 20 fails the test.
  if (next < static_cast<int>(Levels.size())) GameData::SetLevel(next);  // the last level is played again
  if (cb::GameObject* badge = finishBadge.get()) {
    if (auto* anim = badge->GetComponent<cb::Animator>()) anim->SetEnabled(false);
    level_tweens::ScaleTo(badge, 0.f, 0.5f, cb::Ease::Linear, cb::TweenAxes::XYZ);
  }
  GameData::SetComeFrom("Com");
  CheckForLuckyPanelElseLoadMenu();
}

// Shared way out of OnNextLevel and AnimateCoins. The lucky panel comes first; without it, the
// menu loads until the monster car tutorial counts as shown, and after that the level scene loads
// again.
void GameManager::CheckForLuckyPanelElseLoadMenu() {
  if (canShowLuckyPanel) {
    SwipeTheLuckyBoxes();
    level_tweens::MoveTo(luckyPanel.get(), cb::Vec3(0.f), 1.f, cb::Ease::OutBounce, cb::TweenAxes::X);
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
  GameData::SetCoins(CounterSum(GameData::GetCoins(), 250));
  StartRoutine(AnimateCoins());
}

cb::Routine GameManager::AnimateCoins() {
  if (cb::GameObject* pack = coinsAnimationPack.get()) pack->SetActive(true);
  co_await cb::Wait(1.f);
  level_tweens::ScaleTo(minutesRewards.get(), 0.f, 0.5f, cb::Ease::Linear, cb::TweenAxes::XY, 0.25f);
  // Runs right after the shrink is started, without waiting for it to end.
  CheckForLuckyPanelElseLoadMenu();
}

void GameManager::CalimRewardCom(int rewardval) {
  // One claim per page: done is set below, so a second tap neither opens another video nor changes
  // valRewradCom.
  if (done) return;
  OnClick();
  AdsIAPBridge::ShowRewardVideo(4);
  valRewradCom = rewardval;
  cb::log::Info("rewad" + std::to_string(rewardval));
  done = true;
}

void GameManager::XCoinsClaim() { AdsIAPBridge::ShowRewardVideo(8); }

void GameManager::ButtonSkipLevel() { AdsIAPBridge::ShowRewardVideo(9); }

}  // namespace curbside
