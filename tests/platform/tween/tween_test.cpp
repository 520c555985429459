/*
 * Drives tweens through a real engine, frame by frame, and checks positions, scales, completion
 * calls and the log. A test starts a tween through the static Tween functions, the fixture's
 * TweenSystem advances it as the engine runs, and a TweenReceiver counts the completions that
 * arrive by name. Frames last 1/60 s, so the durations are chosen to end on known frames. The
 * system must exist before a tween is started, which the last test shows by leaving it out.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace cb {

// Counts the completion calls that reach it by name; "Chain" starts the next
// move on `knob`, as a lever does when one leg of a move ends.
class TweenReceiver : public Component {
  CB_COMPONENT(TweenReceiver)
 public:
  int done = 0;
  int chained = 0;
  GameObject* knob = nullptr;
  void Done() { ++done; }
  void Chain() {
    ++chained;
    Tween::MoveTo(*knob, {.target = {5.f, 0.f, 0.f}, .time = 0.1f, .isLocal = true});
  }
};

CB_DEFINE_CLASS(TweenReceiver, Component)
void TweenReceiver::Describe(ClassBuilder<TweenReceiver>& c) {
  // The onComplete strings in the tests must match these registered names.
  c.op("Done", &TweenReceiver::Done).op("Chain", &TweenReceiver::Chain).field("done", &TweenReceiver::done);
}

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    log::Clear();
    engine.RunFrames(1);  // tweens below start inside a running game, at 1/60 s
  }
  // The echo setting outlives the fixture, so it is put back for the tests that follow.
  void TearDown() override { log::SetEcho(true); }

  GameObject* Make(const char* name) { return engine.CreateObject(name); }
  // Looks at everything logged since SetUp cleared the history, so one error early in a test keeps
  // this true to its end.
  bool HasError() const {
    for (const auto& l : log::History())
      if (l.level == log::Level::Error) return true;
    return false;
  }

  // The system refers to the engine, so the engine is declared first: it is built before the
  // system and destroyed after it.
  Engine engine;
  TweenSystem tweens{engine};
};

TEST_F(TweenTest, EndsInTheFirstFrameAtOrPastItsEndAndLandsExactlyOnTarget) {
  struct Case {
    float time;
    int framesToEnd;  // 0.15 s is exactly 9 frames; 0.16 s falls inside the 10th
  };
  for (Case c : {Case{0.15f, 9}, Case{0.16f, 10}, Case{0.f, 1}}) {
    SCOPED_TRACE(c.time);
    GameObject* g = Make("g");
    g->transform().SetLocalPosition({0.2f, -1.f, 3.f});
    // These fractions have no exact float form, so start + (target - start) could miss by a
    // rounding step. The equality check below therefore needs the target itself to be stored at
    // the end.
    const Vec3 target{0.1f, 0.3f, 0.7f};
    Tween::MoveTo(*g, {.target = target, .time = c.time, .ease = Ease::OutBounce, .isLocal = true});
    EXPECT_TRUE(Tween::IsRunning(*g));
    // For 0.16 s, nine frames reach only 0.15 s and the move is still running. For zero time this
    // runs no frames, and the checks part way are skipped.
    engine.RunFrames(c.framesToEnd - 1);
    if (c.framesToEnd > 1) {
      EXPECT_NE(g->transform().localPosition(), target);
      EXPECT_TRUE(Tween::IsRunning(*g));
    }
    engine.RunFrames(1);
    EXPECT_EQ(g->transform().localPosition(), target);  // exactly, not nearly
    EXPECT_FALSE(Tween::IsRunning(*g));
  }
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheObjectAndTheStartIsTakenWhenTheDelayEnds) {
  GameObject* g = Make("g");
  Tween::ScaleTo(*g, {.target = Vec3{3.f}, .time = 0.5f, .delay = 0.5f});
  // A quarter second is 15 frames, half of the delay.
  engine.RunFor(0.25);
  EXPECT_EQ(g->transform().localScale(), Vec3{1.f});
  g->transform().SetLocalScale(Vec3{2.f});  // moved by someone else during the delay
  engine.RunFor(0.25);                      // delay over: starts from 2
  EXPECT_EQ(g->transform().localScale(), Vec3{2.f});
  engine.RunFor(0.25);
  // From the new start, 2 + (3 - 2) * 0.5 = 2.5. A start taken at the call would give 1 + (3 - 1)
  // * 0.5 = 2.
  EXPECT_NEAR(g->transform().localScale().x, 2.5f, 1e-4f);  // linear, half way
  EXPECT_TRUE(Tween::IsRunning(*g));
  engine.RunFor(0.25);
  EXPECT_EQ(g->transform().localScale(), Vec3{3.f});
}

TEST_F(TweenTest, IgnoringTimeScaleRunsAtScaleZeroWhileAScaledTweenStandsStill) {
  GameObject* page = Make("page");
  GameObject* world = Make("world");
  page->transform().SetLocalScale(Vec3{0.f});
  // Delay and time add up to the 1.5 s run below at scale zero, so the page arrives only if its
  // delay ignores the time scale too.
  const TweenArgs args{.target = Vec3{1.f}, .time = 1.f, .delay = 0.5f, .ease = Ease::OutBounce};
  TweenArgs unscaled = args;
  unscaled.ignoreTimeScale = true;
  Tween::ScaleTo(*page, unscaled);
  Tween::MoveTo(*world, {.target = {10.f, 0.f, 0.f}, .time = 1.f});
  engine.SetTimeScale(0.f);
  engine.RunFor(1.5);
  EXPECT_EQ(page->transform().localScale(), Vec3{1.f});
  EXPECT_EQ(world->transform().position(), Vec3{0.f});
  EXPECT_TRUE(Tween::IsRunning(*world));
  engine.SetTimeScale(1.f);
  // The world move needs its whole second here, as none of it was used up while time stood still.
  engine.RunFor(1.0);
  EXPECT_EQ(world->transform().position(), (Vec3{10.f, 0.f, 0.f}));
}

TEST_F(TweenTest, CompletionReachesTheNamedOperationOnce) {
  GameObject* lever = Make("lever");
  auto* r = lever->AddComponent<TweenReceiver>();
  GameObject* knob = Make("knob");
  // This move ends at 0.2 s and the scale below at 0.1 s, so the shared counter goes to 1 and then
  // to 2.
  Tween::MoveTo(*knob, {.target = {1.f, 0.f, 0.f}, .time = 0.2f, .onCompleteTarget = lever, .onComplete = "Done"});
  // Without a named target the tweened object itself is called.
  Tween::ScaleTo(*lever, {.target = Vec3{2.f}, .time = 0.1f, .onComplete = "Done"});
  engine.RunFor(0.1);
  EXPECT_EQ(r->done, 1);
  engine.RunFor(0.1);
  EXPECT_EQ(r->done, 2);
  // Running well past both ends would show a completion that repeats.
  engine.RunFor(1.0);
  EXPECT_EQ(r->done, 2);
  EXPECT_FALSE(HasError());

  // A name nobody has is an error line, not a crash.
  Tween::MoveTo(*knob, {.target = Vec3{0.f}, .time = 0.f, .onComplete = "Nope"});
  // With zero time the tween completes in this single frame, so the name is looked up at once. The
  // check before it proved that the log held no earlier error.
  engine.RunFrames(1);
  EXPECT_TRUE(HasError());
}

TEST_F(TweenTest, ACompletionMayStartTheNextLegOnTheSameObject) {
  GameObject* lever = Make("lever");
  auto* r = lever->AddComponent<TweenReceiver>();
  GameObject* knob = Make("knob");
  r->knob = knob;
  Tween::MoveTo(
      *knob,
      {.target = {2.f, 0.f, 0.f}, .time = 0.15f, .isLocal = true, .onCompleteTarget = lever, .onComplete = "Chain"});
  engine.RunFor(0.15);
  EXPECT_EQ(r->chained, 1);
  // The second leg has started but has not yet moved the knob, so the first leg's exact end is
  // still visible.
  EXPECT_EQ(knob->transform().localPosition().x, 2.f);
  EXPECT_TRUE(Tween::IsRunning(*knob));  // the second leg was not swept away with the first
  // Six frames are the whole 0.1 s of the second leg, counted from the frame after the one that
  // started it.
  engine.RunFor(0.1);
  EXPECT_EQ(knob->transform().localPosition().x, 5.f);
  EXPECT_EQ(r->chained, 1);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
  GameObject* holder = Make("holder");
  auto* r = holder->AddComponent<TweenReceiver>();
  GameObject* g = Make("g");
  Tween::MoveTo(*g, {.target = {10.f, 0.f, 0.f}, .time = 1.f, .onCompleteTarget = holder, .onComplete = "Done"});
  Tween::ScaleTo(*g, {.target = Vec3{4.f}, .time = 1.f});
  engine.RunFor(0.5);
  const float halfway = g->transform().position().x;
  EXPECT_NEAR(halfway, 5.f, 1e-4f);
  // Replaces the move at 0.5 s, with half its time left. The new one starts from x = 5 and ends at
  // 0.75 s.
  Tween::MoveTo(*g, {.target = {-10.f, 0.f, 0.f}, .time = 0.25f});
  engine.RunFor(0.25);
  EXPECT_EQ(g->transform().position().x, -10.f);
  // Takes the total to 1.75 s, past the first move's planned end at 1 s, where a surviving move
  // would have pulled x to 10 and called Done.
  engine.RunFor(1.0);
  EXPECT_EQ(g->transform().position().x, -10.f);
  EXPECT_EQ(r->done, 0);                              // the replaced move never completes
  EXPECT_EQ(g->transform().localScale(), Vec3{4.f});  // the scale ran on beside it
}

TEST_F(TweenTest, SingleAxisAndWorldTargetsLeaveTheRestAlone) {
  GameObject* parent = Make("parent");
  parent->transform().SetLocalPosition({100.f, 0.f, 0.f});
  GameObject* g = engine.CreateObject("g", parent);
  g->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Tween::ScaleToY(*g, 1.f, {.time = 0.1f});
  // The target is in world space: with the parent at x = 100, world 3 is local 3 - 100 = -97. The
  // axes leave out z, so the 9 is ignored.
  Tween::MoveTo(*g, {.target = {3.f, 4.f, 9.f}, .time = 0.1f, .axes = TweenAxes::XY});
  engine.RunFor(0.1);
  EXPECT_EQ(g->transform().localScale(), (Vec3{0.5f, 1.f, 0.5f}));
  EXPECT_NEAR(g->transform().position().x, 3.f, 1e-4f);  // world, through the parent
  EXPECT_NEAR(g->transform().localPosition().x, -97.f, 1e-4f);
  EXPECT_EQ(g->transform().position().z, 0.f);
}

TEST_F(TweenTest, DeactivationCancelsDestructionDropsAndInactiveObjectsWait) {
  GameObject* holder = Make("holder");
  auto* r = holder->AddComponent<TweenReceiver>();
  // All three objects share these arguments and so the same receiver, which makes its counter the
  // total of their completions.
  const TweenArgs args{.target = {1.f, 0.f, 0.f}, .time = 0.5f, .onCompleteTarget = holder, .onComplete = "Done"};

  GameObject* hidden = Make("hidden");
  Tween::MoveTo(*hidden, args);
  engine.RunFor(0.25);
  hidden->SetActive(false);
  hidden->SetActive(true);  // the cancel holds even if it comes back in the same frame
  EXPECT_FALSE(Tween::IsRunning(*hidden));

  GameObject* doomed = Make("doomed");
  Tween::MoveTo(*doomed, args);
  engine.Destroy(doomed);
  engine.RunFrames(1);

  // Started while inactive (a page element its page activates later): waits.
  GameObject* later = Make("later");
  later->SetActive(false);
  Tween::MoveTo(*later, args);
  engine.RunFor(0.25);
  EXPECT_EQ(later->transform().position().x, 0.f);
  later->SetActive(true);
  // The inactive quarter second counts towards the 0.5 s: the object stood still during it, yet
  // 0.25 s more reaches the target.
  engine.RunFor(0.25);
  EXPECT_EQ(later->transform().position().x, 1.f);

  engine.RunFor(1.0);
  EXPECT_EQ(r->done, 1);  // only the tween that waited
  // The cancelled move leaves the object part way, neither finished nor continued after
  // reactivation.
  EXPECT_LT(hidden->transform().position().x, 1.f);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, StopEndsWhereItStandsWithoutCompletion) {
  GameObject* g = Make("g");
  auto* r = g->AddComponent<TweenReceiver>();
  // No completion target is named, so a completion would reach the receiver on g itself and be
  // counted.
  const TweenHandle h = Tween::MoveTo(*g, {.target = {1.f, 0.f, 0.f}, .time = 1.f, .onComplete = "Done"});
  engine.RunFor(0.5);
  EXPECT_TRUE(Tween::IsRunning(h));
  Tween::Stop(*g);
  EXPECT_FALSE(Tween::IsRunning(h));
  const float at = g->transform().position().x;
  engine.RunFor(1.0);
  EXPECT_EQ(g->transform().position().x, at);
  EXPECT_EQ(r->done, 0);
}

TEST_F(TweenTest, PunchShakesAndEndsWhereItStarted) {
  GameObject* g = Make("g");
  g->transform().SetLocalPosition({1.f, 1.f, 1.f});
  Tween::MoveTo(*g, {.target = {2.f, 1.f, 1.f}, .time = 1.f, .ease = Ease::Punch, .isLocal = true});
  float furthest = 1.f;
  // The move lasts 60 frames. These 59 stay inside it, and the last one is run separately to check
  // the landing.
  for (int i = 0; i < 59; ++i) {
    engine.RunFrames(1);
    furthest = std::max(furthest, g->transform().localPosition().x);
  }
  // The offset to the target is 1 in x, so 1.5 means a swing of more than half of it.
  EXPECT_GT(furthest, 1.5f);
  engine.RunFrames(1);
  EXPECT_EQ(g->transform().localPosition(), (Vec3{1.f, 1.f, 1.f}));
}

// Uses no fixture, because TweenTest would create the TweenSystem that has to be absent here.
TEST(TweenWithoutSystemTest, StartingATweenWithNoSystemIsAnErrorLine) {
  log::SetEcho(false);
  log::Clear();
  Engine engine;
  GameObject* g = engine.CreateObject("g");
  // The returned handle tests as false when no tween was started.
  EXPECT_FALSE(Tween::MoveTo(*g, {.target = Vec3{1.f}}));
  EXPECT_FALSE(Tween::IsRunning(*g));
  ASSERT_FALSE(log::History().empty());
  EXPECT_EQ(log::History().back().level, log::Level::Error);
  log::SetEcho(true);
}

}  // namespace
}  // namespace cb
