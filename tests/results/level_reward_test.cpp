/*
 * Checks the reward meter, a highlight that runs over five slots until StopSetingReward picks the
 * slot it has reached. MakeMeter builds the slots on a started level, and the helpers read the
 * meter's state from the scene: which light is active, how large a slot is, what was logged. One
 * test times the free run; the other stops it at two points of a step and follows the claim that
 * comes a second later.
 */
#include "results/level_reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_iap_bridge.h"
#include "platform/core/log.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

class LevelRewardTest : public LevelTest {
 protected:
  // A meter of five slots with multipliers 2, 3, 5, 3, 2; it starts running in the next frame.
  void MakeMeter() {
    StartLevel();
    // Static, so it outlives a meter; cleared here so that the 4 seen after a stop comes from this
    // meter.
    AdsIAPBridge::rewardType = 0;
    cb::GameObject* obj = engine.CreateObject("RewardMeter");
    meter = obj->AddComponent<LevelReward>();
    for (int i = 0; i < 5; ++i) {
      cb::GameObject* slot = engine.CreateObject("Slot" + std::to_string(i), obj);
      cb::GameObject* light = engine.CreateObject("Light" + std::to_string(i), slot);
      // The light is a child of its slot: the highlight switches the light, while the chosen slot
      // itself is scaled, which is why SlotScale reads the parent.
      light->SetActive(false);
      meter->rewrdvalbar.emplace_back(light);
    }
    meter->rewardval = {2, 3, 5, 3, 2};
  }
  // The one lit slot, -1 for none, -2 for several.
  int Lit() const {
    // With slots 1 and 3 lit this goes -1, 1, -2, and a third lit slot leaves it at -2.
    int lit = -1;
    for (std::size_t i = 0; i < meter->rewrdvalbar.size(); ++i)
      if (meter->rewrdvalbar[i]->activeSelf()) lit = lit == -1 ? static_cast<int>(i) : -2;
    return lit;
  }
  float SlotScale(int i) const {
    return meter->rewrdvalbar[static_cast<std::size_t>(i)]->transform().parent()->localScale().x;
  }
  // Runs until slot `i` lights; the time it lit.
  double UntilLit(int i) {
    // The 600 frames only bound the wait; the time is returned when they run out too.
    for (int f = 0; f < 600 && Lit() != i; ++f) engine.RunFrames(1);
    return cb::Time::time();
  }
  int Errors(const std::string& text) const {
    const auto& h = cb::log::History();
    return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const cb::log::Line& l) {
      return l.level == cb::log::Level::Error && l.text == text;
    }));
  }
  LevelReward* meter = nullptr;
};

TEST_F(LevelRewardTest, TheHighlightLightsOneSlotAtATimeEveryThreeTenthsFromSlotOne) {
  MakeMeter();
  engine.RunFrames(1);  // it starts
  const double start = cb::Time::time();
  std::vector<std::pair<int, double>> seen;
  for (int f = 0; f < 120; ++f) {
    engine.RunFrames(1);
    const int lit = Lit();
    ASSERT_NE(lit, -2) << "only one slot is lit";
    // Records changes only. Frames with no light (-1) between two slots are skipped, so a slot
    // that stays lit for several frames gives one entry.
    if (lit >= 0 && (seen.empty() || seen.back().first != lit)) seen.emplace_back(lit, cb::Time::time() - start);
  }
  const int order[] = {1, 2, 3, 4, 0, 1};
  ASSERT_GE(seen.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(seen[i].first, order[i]);
    // Gives 0.1, 0.4, 0.7, 1.0, 1.3 and 1.6 s; the sixth entry is slot 1 again, after the wrap
    // from 4 to 0.
    EXPECT_NEAR(seen[i].second, 0.1 + 0.3 * static_cast<double>(i), 1e-4);
  }
}

TEST_F(LevelRewardTest, TheStopTakesTheSlotTheHighlightHasReachedAndClaimsItsMultiplierASecondLater) {
  const struct {
    const char* when;
    double after;  // seconds after slot 3 lit
    int slot, multiplier, litAfter;
  } cases[] = {
      {"in the 0.2 s slot 3 is lit", 0.1, 3, 3, -1},
      {"in the 0.1 s after the move on to slot 4", 0.25, 4, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    MakeMeter();
    // Both delays count from the moment slot 3 lights. At 0.1 s it is still lit, so rewardval[3] =
    // 3 is taken; at 0.25 s the counter is already on slot 4, so rewardval[4] = 2. The 1e-6 in the
    // loop absorbs rounding in the summed frame times.
    const double lit = UntilLit(3);
    while (cb::Time::time() < lit + c.after - 1e-6) engine.RunFrames(1);
    // Drops earlier lines so that the count of five below belongs to this stop alone.
    cb::log::Clear();
    meter->StopSetingReward();
    EXPECT_TRUE(meter->stop);
    EXPECT_EQ(meter->counter, c.slot);
    EXPECT_EQ(meter->reward, c.multiplier);
    EXPECT_EQ(Lit(), -1) << "every light off";
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(SlotScale(i), i == c.slot ? 1.2f : 1.f) << "slot " << i;
    EXPECT_EQ(Errors("reward=" + std::to_string(c.multiplier)), 5) << "once per slot";

    // In the second case this reaches 0.45 s after slot 3 lit, past the 0.3 s at which the pending
    // step lights slot 4.
    Run(0.2);
    EXPECT_EQ(Lit(), c.litAfter) << "a step in its first wait lights the chosen slot again";
    EXPECT_EQ(AdsIAPBridge::rewardType, 0);
    // Completes the full second since the stop; the check before it shows that nothing was claimed
    // at 0.2 s.
    Run(0.8);
    EXPECT_EQ(AdsIAPBridge::rewardType, 4) << "the video of the multiplied payment";
    EXPECT_EQ(gm().valRewradCom, c.multiplier);
    EXPECT_TRUE(gm().done);
    Run(1);
    EXPECT_EQ(Lit(), c.litAfter) << "the meter has stopped";
  }
}

}  // namespace
}  // namespace curbside::test
