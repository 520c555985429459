/*
 * Checks what star and cash pickups do when a body enters their volumes. SetUp starts the level
 * and lays out two stars and one cash volume; the tests drop named bodies or the car itself into
 * them and read the star count, the coins, the sounds and whether the pickup is still there. The
 * later tests carry the result on, into the score of a completed level and past a lost one.
 */
#include <gtest/gtest.h>

#include "progress/game_data.h"
#include "results/coin_handler.h"
#include "results/dollar_handler.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

// Star and cash pickups along the road, far from where the car starts.
class PickupsTest : public LevelTest {
 protected:
  static constexpr cb::Vec3 kStar1{0.f, 1.f, 30.f};
  static constexpr cb::Vec3 kStar2{0.f, 1.f, 40.f};
  static constexpr cb::Vec3 kCash{0.f, 1.f, 50.f};

  void SetUp() override {
    GameData::SetIscarControlstutorialShow("true");
    Counted("StarSound");
    Counted("CoinSound");
    StartLevel();
    Volume("Star1", kStar1, {2.f, 2.f, 2.f})->AddComponent<CoinHandler>();
    Volume("Star2", kStar2, {2.f, 2.f, 2.f})->AddComponent<CoinHandler>();
    Volume("Cash", kCash, {2.f, 2.f, 2.f})->AddComponent<DollarHandler>();
    Run(0.1);
  }
  // A body named `name` dropped into the volume at `at`.
  void Touch(const char* name, cb::Vec3 at) { Place(*Body(name, {at.x, 0.f, at.z}), {at.x, 0.5f, at.z}); }
};

TEST_F(PickupsTest, OnlyTheExactCarBodyNameCollects) {
  // Each name misses "colBody" in one way: other case, a suffix, or a prefix. A case-blind,
  // starts-with or contains comparison would let at least one through.
  for (const char* name : {"ColBody", "colBody1", "colbody", "my colBody"}) {
    Touch(name, kStar1);
    Touch(name, kCash);
  }
  Run(0.2);
  // A level begins with 3 stars, so 3 means that nothing was collected.
  EXPECT_EQ(GameData::starCollected, 3);
  EXPECT_EQ(GameData::GetCoins(), 0);
  EXPECT_EQ(made["StarSound"] + made["CoinSound"], 0);
  EXPECT_NE(engine.Find("Star1"), nullptr);
}

// Both bodies are in place before the single frame runs. One collection gives 4 stars and 10
// coins; counting each contact would give 5 and 20.
TEST_F(PickupsTest, TwoContactsInOneFrameCollectOnce) {
  Touch("colBody", kStar1);
  Touch("colBody", kStar1);
  Touch("colBody", kCash);
  Touch("colBody", kCash);
  engine.RunFrames(1);
  EXPECT_EQ(GameData::starCollected, 4);
  EXPECT_EQ(GameData::GetCoins(), 10) << "stored at once";
  EXPECT_EQ(made["StarSound"], 1);
  EXPECT_EQ(made["CoinSound"], 1);
  EXPECT_EQ(engine.Find("Star1"), nullptr);
  EXPECT_EQ(engine.Find("Cash"), nullptr);
}

TEST_F(PickupsTest, StarsRaiseTheScoreMultiplier) {
  const struct {
    int pickups;
    int stars;
  } cases[] = {{1, 4}, {2, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pickups);
    // The first case used up Star1 and completed the level, so the second needs a reloaded scene.
    // The volumes were added by SetUp and are not part of the scene, so they are made again.
    if (c.pickups == 2) {  // a fresh run of the level
      engine.LoadSceneNow("TestLevel");
      engine.RunFrames(1);
      Volume("Star1", kStar1, {2.f, 2.f, 2.f})->AddComponent<CoinHandler>();
      Volume("Star2", kStar2, {2.f, 2.f, 2.f})->AddComponent<CoinHandler>();
    }
    EXPECT_EQ(GameData::starCollected, 3);
    // Fetched inside the loop, after the reload, so that it is the car of the current run.
    cb::GameObject& car = *gm().player.get();
    Place(car, {kStar1.x, 0.f, kStar1.z});
    Run(0.2);
    if (c.pickups == 2) Place(car, {kStar2.x, 0.f, kStar2.z});
    Run(5);
    // Measured just before completion. The cast below drops the fraction: 5.3 s with 4 stars gives
    // 5 x 20 x 4 = 400.
    const double elapsed = cb::Time::time() - gm()._startTime;
    gm().OnLevelCompleted();
    EXPECT_EQ(GameData::GetCurrentLevelStar(GameData::GetLevel(), GameData::currentMode), c.stars);
    EXPECT_EQ(gm().animatedScore, static_cast<int>(elapsed) * 20 * c.stars);
  }
}

TEST_F(PickupsTest, CashStaysAfterTheLevelIsLost) {
  Place(*gm().player.get(), {kCash.x, 0.f, kCash.z});
  Run(0.2);
  EXPECT_EQ(GameData::GetCoins(), 10);
  gm().LevelFailedByCrash();
  Run(2.1);
  // Without the failure page the retry below would test nothing, so the test stops here.
  ASSERT_TRUE(gm().isPageThere);
  gm().OnRetryFail();
  Run(5);
  EXPECT_EQ(engine.SceneName(), "InGame");
  // The coins were stored at the pickup itself, so neither the crash nor the retry takes them
  // back.
  EXPECT_EQ(GameData::GetCoins(), 10);
}

}  // namespace
}  // namespace curbside::test
