/*
 * Plays the level clock in engine time: the time each level gets, the red last five seconds with
 * their beeps, the time-out page and the offer to buy more time with coins. The tests mark the
 * tutorial as seen before StartLevel, so that its page does not stand in the way.
 */
#include <gtest/gtest.h>

#include "platform/store/store.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

using LevelTimerTest = LevelTest;

TEST_F(LevelTimerTest, LevelTimesFromTheTable) {
  const struct {
    int level;
    float seconds;
  } table[] = {{0, 145},  {1, 180},  {3, 180},  {4, 240},  {7, 220},  {8, 200},  {9, 280},
               {10, 360}, {11, 280}, {15, 280}, {16, 300}, {20, 300}, {21, 340}, {-2, 340}};
  GameData::SetIscarControlstutorialShow("true");
  StartLevel();
  for (const auto& t : table) {
    // Written straight to the store so that 0 and -2 can be tried too. The rows include neighbours
    // on both sides of a change, such as 3 with 180 and 4 with 240.
    cb::store::Current().SetInt("Level", t.level);
    gm().StartTimer();
    EXPECT_EQ(gm().levelTime, t.seconds) << "level " << t.level;
  }
}

TEST_F(LevelTimerTest, LastFiveSecondsTurnRedWithFiveBeepsThenTimeOut) {
  GameData::SetIscarControlstutorialShow("true");
  GameData::SetLevel(1);
  StartLevel();
  EXPECT_EQ(gm().timerText->text, "3:00");
  // Leaves about 5.5 seconds, shown as 0:05 because the fraction is dropped, and still too early
  // for a beep.
  Run(180 - 5.5);
  EXPECT_EQ(gm().timerText->text, "0:05");
  EXPECT_FALSE(gm().isStartedBeap);
  Run(0.5);
  EXPECT_EQ(beeps, 1) << "the first beep at five seconds left";
  EXPECT_EQ(gm().timerText->color, cb::Color(1, 0, 0, 1));
  // The beeps fall at about 5, 4, 3, 2 and 1 seconds left, so four more seconds bring the count
  // from one to five.
  Run(4.0);
  EXPECT_EQ(beeps, 5) << "the fifth at about one second left";
  Run(1.5);
  EXPECT_EQ(beeps, 5);
  EXPECT_EQ(gm().timerText->color, cb::Color(1, 0, 0, 1));
  EXPECT_EQ(gm().timerText->text, "00:00");
  EXPECT_TRUE(gm().isPageThere) << "the time-out page is up";
  EXPECT_FALSE(Obj("Pedals").activeSelf());

  // A second chance: sixty white seconds that never beep.
  cb::store::Current().SetInt("Coins", 200);
  gm().OnUseCoinsToContinue();
  EXPECT_EQ(GameData::GetCoins(), 0);
  EXPECT_FALSE(gm().isPageThere);
  EXPECT_EQ(gm().levelTime, 60.f);
  engine.RunFrames(1);  // one frame of the sixty seconds has passed
  EXPECT_EQ(gm().timerText->text, "0:59");
  EXPECT_EQ(gm().timerText->color, cb::Color(1, 1, 1, 1));
  Run(58);
  EXPECT_EQ(beeps, 5) << "no beeps after a second chance";
}

TEST_F(LevelTimerTest, TooFewCoinsLeaveTheTimeOutPageUp) {
  GameData::SetIscarControlstutorialShow("true");
  StartLevel();
  // Shortens the clock, so that 3.5 seconds are enough to run it out.
  gm().levelTime = 3;
  Run(3.5);
  ASSERT_TRUE(gm().isPageThere);
  // One coin short of the price of 200.
  cb::store::Current().SetInt("Coins", 199);
  gm().OnUseCoinsToContinue();
  EXPECT_EQ(GameData::GetCoins(), 199);
  EXPECT_TRUE(gm().isPageThere);
  gm().OnCloseSaveMe();
  Run(1.1);
  EXPECT_TRUE(gm().isPageThere) << "closing the offer brings the level-failed page";
  EXPECT_NEAR(Obj("LevelFailed").transform().localScale().x, 1.f, 1e-4);
}

}  // namespace
}  // namespace curbside::test
