/*
 * Drives the end of a won level by calling OnLevelCompleted directly, then reads the stored
 * progress and the result page. The fixture stores the tutorial flag and the level number before
 * StartLevel, so the level begins with them in place. One test follows the score counter and then
 * the stars and badge; the other covers the refusal under a blocking page and the heading at level
 * 16.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

class LevelCompleteTest : public LevelTest {
 protected:
  void Start(int level) {
    GameData::SetIscarControlstutorialShow("true");
    GameData::SetLevel(level);
    StartLevel();
  }
  const std::string& Score() { return gm().scoreTxt->text; }
};

TEST_F(LevelCompleteTest, ScoreCountsUpOneAFrameThenJumpsToTheTarget) {
  Start(2);
  Run(45.9 - 1.0 / 60);  // the countdown started in the first frame
  gm().OnLevelCompleted();
  EXPECT_EQ(gm().animatedScore, 2700) << "45 whole seconds x 20 x 3 stars";
  EXPECT_EQ(GameData::GetLevelBest(2, 1), 2700);
  EXPECT_EQ(GameData::GetCurrentLevelStar(2, 1), 3);
  EXPECT_EQ(GameData::GetTotalScore(), 2700);
  EXPECT_TRUE(GameData::IsLevelUnlock(3, 1));
  Run(1.5);
  EXPECT_EQ(Score(), "");
  // The counter gains one a frame, so 0 to 99 take 100 frames and the frame after them must show
  // 2700. ASSERT ends the test at the first wrong value.
  for (int v = 0; v < 100; ++v) {
    engine.RunFrames(1);
    ASSERT_EQ(Score(), std::to_string(v));
  }
  engine.RunFrames(1);  // 100 and everything above it in one frame
  EXPECT_EQ(Score(), "2700");
  Run(0.3);
  EXPECT_FALSE(Obj("Star1").activeSelf()) << "the stars wait for the total counter (151 frames)";
  Run(0.6);
  EXPECT_TRUE(Obj("Star1").activeSelf());
  Run(1.5);
  EXPECT_TRUE(Obj("Star3").activeSelf());
  Run(3);
  EXPECT_TRUE(Obj("FinishBadge").activeSelf());
  EXPECT_NEAR(Obj("BottomContent").transform().localPosition().y, 0.f, 1e-3);
  const auto& lines = cb::log::History();
  for (const char* text : {"Score is 2700", "Happing this ", "Scoreing ", "Best Scoreing ", "End Scoreing "}) {
    bool found = false;
    // Whole-string match, so the trailing spaces in the expected texts count.
    for (const auto& l : lines) found = found || l.text == text;
    EXPECT_TRUE(found) << text;
  }
}

TEST_F(LevelCompleteTest, CompletionIsRefusedUnderABlockingPageAndShowsTheWinHeadingFromSixteen) {
  Start(16);
  gm().isPageThere = true;
  gm().OnLevelCompleted();
  EXPECT_FALSE(GameData::IsLevelUnlock(17, 1));
  EXPECT_EQ(GameData::GetTotalScore(), 0);
  gm().isPageThere = false;
  GameData::starCollected = 4;  // one star picked up
  Run(10);
  gm().OnLevelCompleted();
  // A whole second is worth 20 x 4 = 80 here, so 10 seconds would give 800; the remainder check
  // holds without pinning the exact second.
  EXPECT_EQ(gm().animatedScore % 80, 0);
  EXPECT_EQ(GameData::GetCurrentLevelStar(16, 1), 4);
  EXPECT_TRUE(Obj("GameWin").activeSelf());
  EXPECT_TRUE(Obj("RateByWin").activeSelf());
  EXPECT_FALSE(Obj("LevelCleared").activeSelf());
}

}  // namespace
}  // namespace curbside::test
