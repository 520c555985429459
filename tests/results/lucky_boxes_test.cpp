/*
 * Plays the lucky-box panel from the shuffle to the return to the menu. Boxes 1 and 2 win and box
 * 3 is the empty one; a tap on a crate starts its reveal, whose animation event 0.2 s in brings up
 * the prize or the message. The tests tap through OnMouseDown, let the clock run and compare what
 * is shown with the time since the tap. The panel itself comes from LuckyTest, and its lists are
 * indexed by box number from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/text.h"
#include "tests/results/lucky_fixture.h"

namespace curbside::test {
namespace {

using cb::Vec3;

// The next draw from 1 to 6 will be `k`: a seed found here, so the test holds
// with any standard library's distributions.
void NextDrawOfSixWillBe(int k) {
  // Tries seeds 1, 2, 3 and so on until one draws `k` first; the loop has no other end, so `k`
  // must lie within 1 to 6.
  for (std::uint64_t seed = 1;; ++seed) {
    cb::random::Seed(seed);
    if (cb::random::Range(1, 6) == k) {
      // The trial draw has moved the generator on, so the same seed is set again to make the next
      // draw repeat it. Nothing else may draw between this call and the code under test.
      cb::random::Seed(seed);
      return;
    }
  }
}

class LuckyBoxesTest : public LuckyTest {
 protected:
  std::string Result() { return gm().textForBetterThenNExtTime->text; }
  bool Shown(const char* name) { return Obj(name).activeSelf(); }
};

TEST_F(LuckyBoxesTest, TheShuffleGivesEachBoxOneOfTheThreePlacesByTheDraw) {
  StartWithPanel();
  const Vec3 p[4] = {{},
                     gm().luckyBoxes[1]->transform().localPosition(),
                     gm().luckyBoxes[2]->transform().localPosition(),
                     gm().luckyBoxes[3]->transform().localPosition()};
  // Row k, column n - 1 is the place that box n takes. For k = 4 the row {3, 1, 2} sends box 1 to
  // place 3, box 2 to place 1 and box 3 to place 2. Row 0 is a filler, as is p[0], so that draws
  // and places count from 1.
  const std::array<std::array<int, 3>, 7> table{
      {{0, 0, 0}, {1, 2, 3}, {2, 1, 3}, {3, 2, 1}, {3, 1, 2}, {1, 3, 2}, {2, 3, 1}}};
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE("k = " + std::to_string(k));
    // Puts the boxes back first; otherwise each draw would permute the result of the one before
    // and the table would not apply.
    for (int n = 1; n <= 3; ++n) gm().luckyBoxes[static_cast<std::size_t>(n)]->transform().SetLocalPosition(p[n]);
    NextDrawOfSixWillBe(k);
    gm().SwipeTheLuckyBoxes();
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(gm().luckyBoxes[static_cast<std::size_t>(n)]->transform().localPosition(),
                p[table[static_cast<std::size_t>(k)][static_cast<std::size_t>(n - 1)]])
          << "box " << n;
  }
}

TEST_F(LuckyBoxesTest, TheEmptyBoxOpensAllThreeInTurnAndTheUnluckyButtonsFollow) {
  StartWithPanel();
  box(3).OnMouseDown();
  const double tap = cb::Time::time();
  EXPECT_EQ(gm().luckyNo, 3);
  EXPECT_FALSE(gm().lucky);
  EXPECT_TRUE(reveal(3).enabled()) << "box 3's reveal starts at the tap";
  EXPECT_FALSE(reveal(3).gameObject().GetComponent<AnimEvents>()->reward) << "its picture is taken off the reveal";
  EXPECT_FALSE(gm().rewardNo[3]->activeSelf());
  EXPECT_TRUE(Shown("LuckyBox1") && Shown("LuckyBox2")) << "the other boxes stay";

  // Runs on to the first frame where `done` holds and returns the seconds since the tap. Time only
  // moves forward, so the conditions must be asked in the order they come true.
  auto firstFrameAfter = [&](const std::function<bool()>& done) {
    EXPECT_GT(FramesUntil(done), 0);
    return cb::Time::time() - tap;
  };
  EXPECT_NEAR(firstFrameAfter([&] { return Obj("EmptyMessage").activeSelf(); }), 0.2, 1e-4) << "its message shows";
  EXPECT_NEAR(firstFrameAfter([&] { return reveal(1).enabled(); }), 1.1, 1e-4);
  // The reveal started at 1.1 s and its event comes 0.2 s in, hence 1.3 s; box 2 likewise goes
  // from 1.65 to 1.85 s.
  EXPECT_NEAR(firstFrameAfter([&] { return prize(1).activeSelf(); }), 1.3, 1e-4) << "box 1 with its own picture";
  EXPECT_NEAR(firstFrameAfter([&] { return reveal(2).enabled(); }), 1.65, 1e-4);
  EXPECT_NEAR(firstFrameAfter([&] { return prize(2).activeSelf(); }), 1.85, 1e-4);
  EXPECT_FALSE(Shown("TryAgainButton"));
  EXPECT_NEAR(firstFrameAfter([&] { return Shown("TryAgainButton"); }), 3.2, 1e-4);
  EXPECT_TRUE(Shown("ContinueButton"));
  EXPECT_EQ(Result(), "UNLUCKY");
  EXPECT_FALSE(Shown("ClaimButton"));
  EXPECT_FALSE(prize(3).activeSelf()) << "box 3 never shows a prize";
}

TEST_F(LuckyBoxesTest, ALuckyTapHidesTheOtherBoxesAtOnceAndItsRevealShowsThePickedPrize) {
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE("box " + std::to_string(n));
    StartWithPanel();
    // The reveal shows the controller's picture for the picked box, not the reveal's own.
    cb::GameObject* own = cb::Engine::Get().CreateObject("OwnPicture");
    own->SetActive(false);
    // The fixture gives the reveal and the controller the same picture. A different one here lets
    // the checks below tell which of the two was shown.
    reveal(n).gameObject().GetComponent<AnimEvents>()->reward = own;
    box(n).OnMouseDown();
    EXPECT_TRUE(gm().lucky);
    EXPECT_EQ(gm().val, n);
    EXPECT_EQ(Result(), "LUCKY");
    EXPECT_TRUE(Shown("ClaimButton"));
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(Shown(("LuckyBox" + std::to_string(j)).c_str()), j == n) << "box " << j;
    EXPECT_TRUE(reveal(n).enabled());
    Run(0.25);
    EXPECT_TRUE(prize(n).activeSelf());
    EXPECT_FALSE(own->activeSelf());
    // Goes past the 3.2 s at which an unlucky tap would bring up its buttons.
    Run(4);
    EXPECT_FALSE(Shown("TryAgainButton")) << "no unlucky reveal";
    EXPECT_EQ(Result(), "LUCKY");
  }
}

TEST_F(LuckyBoxesTest, TheLuckyAndUnluckyButtonsLeaveForTheMenu) {
  StartWithPanel();
  box(1).OnMouseDown();
  gm().OnLucky();
  EXPECT_FALSE(Shown("ClaimButton"));
  EXPECT_TRUE(Obj("LoadingPanel").activeSelf());
  Run(1);
  EXPECT_EQ(Obj("LuckyTitle").transform().localPosition().y, 470.f);
  EXPECT_EQ(Obj("LuckyBottomText").transform().localPosition().y, -470.f);
  // One second into the growth: 1 + 99 / 3 = 34.
  EXPECT_NEAR(prize(1).transform().localScale().x, 1.f + 99.f / 3.f, 0.5f) << "the prize grows to 100 over 3 s";
  Run(4.2);
  EXPECT_EQ(engine.SceneName(), "Menu");

  StartWithPanel();
  box(3).OnMouseDown();
  // The buttons of the unlucky outcome appear 3.2 s after the tap, so OnUnlucky is called once
  // they are there.
  Run(3.3);
  gm().OnUnlucky();
  Run(0.25);
  EXPECT_EQ(Obj("LuckyRow").transform().localScale(), Vec3(0.f)) << "the boxes' holder shrinks away";
  Run(5);
  EXPECT_EQ(engine.SceneName(), "Menu");
}

TEST_F(LuckyBoxesTest, ALuckyRevealWithoutAPictureOnlyLogs) {
  StartWithPanel();
  // Cleared before the tap, so the picture is already gone when the event fires at 0.2 s.
  gm().rewardNo[1] = nullptr;
  box(1).OnMouseDown();
  Run(0.25);
  const auto& h = cb::log::History();
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_TRUE(std::any_of(h.begin(), h.end(), [](const cb::log::Line& l) { return l.text.rfind("reward", 0) == 0; }));
}

}  // namespace
}  // namespace curbside::test
