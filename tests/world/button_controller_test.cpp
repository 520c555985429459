/*
 * Checks a floor button end to end: crates are moved on and off its trigger volume, and the tests
 * read what reached a receiver that holds an animator, a Controller and a counter. SetUp starts
 * the level first, then builds the receiver and the button that points at it. The sounds are
 * judged by the objects they leave in the scene, the presses by the counter and by the animator's
 * "Index".
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/class_builder.h"
#include "platform/core/log.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"
#include "ui/controller.h"
#include "world/button_controller.h"

// Counts the messages a floor button sends, next to the real receiver.
class GateLog : public cb::Component {
  CB_COMPONENT(GateLog)
 public:
  int ins = 0;
  int outs = 0;
  void AnimateIn() { ++ins; }
  void AnimateOut() { ++outs; }
};
CB_DEFINE_CLASS(GateLog, cb::Component)
void GateLog::Describe(cb::ClassBuilder<GateLog>& c) {
  c.op("AnimateIn", &GateLog::AnimateIn).op("AnimateOut", &GateLog::AnimateOut);
}

namespace curbside::test {
namespace {

class ButtonControllerTest : public LevelTest {
 protected:
  static constexpr cb::Vec3 kButton{0.f, 0.5f, 30.f};
  static constexpr cb::Vec3 kAway{0.f, 0.f, 60.f};

  void SetUp() override {
    GameData::SetIscarControlstutorialShow("true");
    Counted("ButtonIn");
    Counted("ButtonOut");
    StartLevel();
    cb::GameObject* gate = engine.CreateObject("Gate");
    gate->AddComponent<cb::Animator>();
    gate->AddComponent<Controller>();
    log = gate->AddComponent<GateLog>();
    Volume("FloorButton", kButton, {3.f, 1.f, 3.f})->AddComponent<ButtonController>()->messageTo = gate;
    // Gives Controller::Start the frames it needs to fetch its animator; a press before that would
    // raise the counter but leave "Index" at 0.
    Run(0.1);
  }
  int Index() { return Obj("Gate").GetComponent<cb::Animator>()->GetInteger("Index"); }
  int Live() { return Count("ButtonIn") + Count("ButtonOut"); }

  GateLog* log = nullptr;
};

TEST_F(ButtonControllerTest, RestingPressesOnceAndLeavingReleasesOnce) {
  cb::GameObject* box = Body("Crate", {kButton.x, 0.f, kButton.z});
  Run(1);
  EXPECT_EQ(log->ins, 1) << "stay reports while pressed do nothing more";
  EXPECT_EQ(Index(), 1);
  EXPECT_EQ(made["ButtonIn"], 1);
  Place(*box, kAway + cb::Vec3(0, 0.5f, 0));
  Run(0.1);
  EXPECT_EQ(log->outs, 1);
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Count("ButtonIn"), 0) << "the release sound replaces the press sound";
  EXPECT_EQ(Count("ButtonOut"), 1);
  // A quick second press replaces the release sound in turn.
  Place(*box, kButton);
  Run(0.1);
  EXPECT_EQ(log->ins, 2);
  // Live() adds both sounds, so 1 here together with one ButtonIn means that the release sound has
  // already gone.
  EXPECT_EQ(Live(), 1);
  EXPECT_EQ(Count("ButtonIn"), 1);
}

TEST_F(ButtonControllerTest, WithTwoCollidersTheFirstToLeaveReleasesAndTheOtherPressesAgain) {
  cb::GameObject* a = Body("CrateA", {kButton.x - 0.8f, 0.f, kButton.z});
  Body("CrateB", {kButton.x + 0.8f, 0.f, kButton.z});
  Run(0.5);
  EXPECT_EQ(log->ins, 1);
  Place(*a, kAway + cb::Vec3(0, 0.5f, 0));
  // A single frame shows the release by itself. The longer run after it lets the crate that stayed
  // report again, which takes the presses from 1 to 2.
  engine.RunFrames(1);
  EXPECT_EQ(log->outs, 1);
  Run(0.1);
  EXPECT_EQ(log->ins, 2) << "the crate still on the button presses it again";
  EXPECT_EQ(Index(), 1);
  EXPECT_EQ(Live(), 1);
}

TEST_F(ButtonControllerTest, AButtonWithoutReceiverSaysSo) {
  // An object with no components has nothing to take AnimateIn. The log is cleared next, so that
  // an error found later comes from this press.
  Obj("FloorButton").GetComponent<ButtonController>()->messageTo = engine.CreateObject("Nothing");
  cb::log::Clear();
  Body("Crate", {kButton.x, 0.f, kButton.z});
  Run(0.5);
  bool said = false;
  for (const auto& l : cb::log::History())
    said |= l.level == cb::log::Level::Error && l.text.find("AnimateIn") != std::string::npos;
  EXPECT_TRUE(said);
  EXPECT_EQ(made["ButtonIn"], 1) << "the sound still plays";
}

}  // namespace
}  // namespace curbside::test
