/*
 * Checks what the choices after a finished level do to the coins, the stored level and the scene.
 * Complete brings a level to its end; a test then makes its choice on the controller and lets time
 * run until the scene or animation that follows is there.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/store/store.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

class AfterLevelTest : public LevelTest {
 protected:
  void Complete(int level) {
    engine.RegisterScene("InGame", [] {});
    engine.RegisterScene("Menu", [] {});
    // The flag and the level are stored before StartLevel, so the level finds them when it starts.
    GameData::SetIscarControlstutorialShow("true");
    GameData::SetLevel(level);
    StartLevel();
    Run(5);
    gm().OnLevelCompleted();
  }
};

TEST_F(AfterLevelTest, NextLevelPaysAdvancesAndGoesToTheMenuFirst) {
  Complete(2);
  // Seeding makes the payout repeatable, though the test asks only for the range 180 to 249.
  cb::random::Seed(3);
  gm().OnPlayCom();
  EXPECT_GE(GameData::GetCoins(), 180);
  EXPECT_LE(GameData::GetCoins(), 249);
  EXPECT_EQ(GameData::GetLevel(), 3);
  EXPECT_EQ(GameData::GetComeFrom(), "Com");
  Run(5.2);
  EXPECT_EQ(engine.SceneName(), "Menu") << "the vehicle page was never opened";
}

TEST_F(AfterLevelTest, LastLevelStaysAndAfterTheVehiclePageGoesStraightOn) {
  // This flag marks the vehicle page as already opened; the test above leaves it unset and ends in
  // Menu.
  GameData::SetIsMonstercartutorialShow("true");
  Complete(3);  // the last of the fixture's roots (0 to 3)
  gm().OnPlayCom();
  EXPECT_EQ(GameData::GetLevel(), 3);
  Run(4.6);
  EXPECT_EQ(engine.SceneName(), "InGame");
}

TEST_F(AfterLevelTest, GiftAndMeterClaimAndHome) {
  Complete(2);
  gm().OnClaim10Min();
  EXPECT_EQ(GameData::GetCoins(), 250);
  EXPECT_EQ(GameData::GetLevel(), 2) << "the gift does not advance the level";
  Run(1.1);
  EXPECT_TRUE(Obj("CoinsAnimation").activeSelf());
  gm().CalimRewardCom(3);
  gm().CalimRewardCom(5);
  EXPECT_EQ(gm().valRewradCom, 3) << "one meter claim a scene";
  EXPECT_TRUE(gm().done);
}

}  // namespace
}  // namespace curbside::test
