/*
 * Tests the three-pack reward panel on a bare engine, without a level. A tap goes in through
 * OnRewardpackClick, which settles the unlucky pack and the result text; the packs' animators then
 * report back to the panel when they are open, and that event brings out the coins. One test
 * repeats the taps over many seeds to see both outcomes, the other times the opening of the packs
 * after a lucky tap.
 */
#include "results/lucky_reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/text.h"

namespace curbside::test {
namespace {

class LuckyRewardTest : public ::testing::Test {
 protected:
  // Three packs that open in 0.5 s and are open 0.35 s in; their coins wait hidden.
  LuckyRewardTest() {
    // Echo is a global log setting, so the destructor turns it back on for the tests that follow.
    cb::log::SetEcho(false);
    cb::log::Clear();
    cb::GameObject* panel = engine.CreateObject("LuckyPacks");
    packs = panel->AddComponent<LuckyReward>();
    packs->rewardtext = engine.CreateObject("PacksResult")->AddComponent<cb::Text>();
    packs->messgetext = engine.CreateObject("PacksMessage")->AddComponent<cb::Text>();
    auto opening = std::make_shared<cb::AnimatorController>();
    opening->AddState("Open", {.length = 0.5f, .events = {{0.35f, "rewardope"}}});
    for (int i = 0; i < 3; ++i) {
      cb::GameObject* pack = engine.CreateObject("Pack" + std::to_string(i), panel);
      auto* anim = pack->AddComponent<cb::Animator>();
      anim->controller = opening;
      // The LuckyReward sits on the panel and not on the pack, so the animation event has to be
      // sent there.
      anim->eventTarget = panel;
      // A disabled animator stands for a closed pack; Open() reads this same flag.
      anim->SetEnabled(false);
      cb::GameObject* coin = engine.CreateObject("Coins" + std::to_string(i), pack);
      coin->SetActive(false);
      packs->rewardpack.emplace_back(pack);
      packs->coins.emplace_back(coin);
    }
  }
  ~LuckyRewardTest() override { cb::log::SetEcho(true); }
  bool Open(int i) { return packs->rewardpack[static_cast<std::size_t>(i)]->GetComponent<cb::Animator>()->enabled(); }
  bool CoinsShown(int i) { return packs->coins[static_cast<std::size_t>(i)]->activeSelf(); }
  std::string Result() { return packs->rewardtext->text; }

  cb::Engine engine;
  LuckyReward* packs = nullptr;
};

TEST_F(LuckyRewardTest, PackZeroIsAlwaysLuckyAndPackOneIsUnluckyHalfTheTime) {
  std::set<std::string> pack1;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    cb::random::Seed(seed);
    cb::log::Clear();
    // A tap hides the unlucky pack's coins, so they are shown again for each seed; otherwise those
    // hidden under an earlier seed would spoil the check.
    for (auto& coin : packs->coins) coin->SetActive(true);
    packs->OnRewardpackClick(0);
    EXPECT_EQ(Result(), "LUCKY");
    ASSERT_TRUE(packs->unluckyval == 1 || packs->unluckyval == 2) << packs->unluckyval;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CoinsShown(i), i != packs->unluckyval) << "the unlucky pack's coins go";
    // Guards the next line: back() on an empty history is undefined.
    ASSERT_FALSE(cb::log::History().empty());
    EXPECT_EQ(cb::log::History().back().text, "lucky");

    packs->OnRewardpackClick(1);
    // unluckyval is read after the second tap, so the expected text follows the value the panel
    // holds at that moment.
    EXPECT_EQ(Result(), packs->unluckyval == 1 ? "UNLUCKY" : "LUCKY");
    EXPECT_EQ(packs->selectreward, 1);
    pack1.insert(Result());
  }
  // The set keeps distinct texts, so a size of 2 means that both LUCKY and UNLUCKY appeared over
  // the 40 seeds.
  EXPECT_EQ(pack1.size(), 2u) << "both outcomes come up";
}

TEST_F(LuckyRewardTest, AfterALuckyTapTheOtherPacksOpenOnePerSecondAndShowAllCoinsButTheUnluckyOnes) {
  cb::random::Seed(3);
  packs->OnRewardpackClick(0);
  // Taken from the panel, so the test does not depend on what seed 3 draws.
  const int unlucky = packs->unluckyval;
  EXPECT_TRUE(Open(0));
  const double tap = cb::Time::time();
  // Checks before it runs a frame, so a condition that already holds adds no time; 600 frames
  // bound the wait.
  auto since = [&](const std::function<bool()>& done) {
    for (int f = 0; f < 600 && !done(); ++f) engine.RunFrames(1);
    return cb::Time::time() - tap;
  };
  EXPECT_NEAR(since([&] { return CoinsShown(0); }), 0.35, 1e-4) << "the tapped pack's coins, as it opens";
  EXPECT_EQ(packs->messgetext->text, "watch video to try again");
  // The 1.5 s count from the opened event at 0.35 s, not from the tap: pack 1 starts at 1.85 s and
  // pack 2 a second later, at 2.85 s.
  EXPECT_NEAR(since([&] { return Open(1); }), 0.35 + 1.5, 1e-4);
  EXPECT_NEAR(since([&] { return Open(2); }), 0.35 + 2.5, 1e-4);
  // Leaves the last pack more than the 0.35 s it needs to be open before the coins are compared.
  engine.RunFrames(60);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CoinsShown(i), i != unlucky) << "pack " << i;
}

}  // namespace
}  // namespace curbside::test
