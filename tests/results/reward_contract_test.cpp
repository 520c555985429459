// The rewarded-video contract between the ad facade and the level controller.
#include <gtest/gtest.h>

#include "ads/ads_iap_bridge.h"
#include "platform/core/log.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

int Errors() {
  int n = 0;
  for (const auto& l : cb::log::History()) n += l.level == cb::log::Level::Error;
  return n;
}

using RewardContractTest = LevelTest;

TEST_F(RewardContractTest, TheRewardReachesTheLiveLevelWithTheLastCodeAskedFor) {
  GameData::SetIscarControlstutorialShow("true");
  // Nobody alive: the reward is dropped quietly.
  cb::log::Clear();
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_EQ(Errors(), 0);

  StartLevel();
  AdsIAPBridge::ShowRewardVideo(7);  // asked for one video, then another before any reward
  AdsIAPBridge::ShowRewardVideo(8);
  EXPECT_EQ(AdsIAPBridge::rewardType, 8) << "recorded even with no ad manager alive";
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_EQ(GameData::GetCoins(), 200) << "code 8 pays 200 coins at once";

  // Once the level's scene is gone its slot reads empty and nothing is called.
  engine.LoadSceneNow("Menu");
  EXPECT_FALSE(GameManager::instance);
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_EQ(GameData::GetCoins(), 200);
}

}  // namespace
}  // namespace curbside::test
