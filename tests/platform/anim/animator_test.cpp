#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cb {

// Stands in for a box's reveal handler: records each animation event with the frame it came in.
class AnimEventSink : public Component {
  CB_COMPONENT(AnimEventSink)
 public:
  std::vector<std::string> events;
  void RewardOpen() { events.push_back("RewardOpen@" + std::to_string(Engine::Get().time().frameCount)); }
  void Tick() { events.push_back("Tick@" + std::to_string(Engine::Get().time().frameCount)); }
};

CB_DEFINE_CLASS(AnimEventSink, Component)
void AnimEventSink::Describe(ClassBuilder<AnimEventSink>& c) {
  c.op("RewardOpen", &AnimEventSink::RewardOpen).op("Tick", &AnimEventSink::Tick);
}

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    log::Clear();
    obj = engine.CreateObject("box");
    sink = obj->AddComponent<AnimEventSink>();
    anim = obj->AddComponent<Animator>();
  }
  void TearDown() override { log::SetEcho(true); }

  // Frames from now until the sink's events; the engine has run `base` frames before.
  Engine engine;
  GameObject* obj = nullptr;
  AnimEventSink* sink = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ClipEventsFireByNameInTheFirstFrameAtOrPastTheirTimeWhileEnabled) {
  AnimationClip reveal{
      .name = "reveal", .length = 1.f, .events = {{0.f, "Tick"}, {0.5f, "RewardOpen"}, {0.8f, "NoOneHasThis"}}};
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("reveal", reveal);
  anim->SetEnabled(false);  // scenes keep the reveal off until the box is picked
  anim->controller = ctl;
  engine.RunFrames(10);
  EXPECT_TRUE(sink->events.empty());

  anim->SetEnabled(true);  // frame 11 is the first it plays: 0.5 s is reached in frame 40
  engine.RunFrames(60);
  EXPECT_EQ(sink->events, (std::vector<std::string>{"Tick@11", "RewardOpen@40"}));
  EXPECT_TRUE(anim->stateFinished());
  EXPECT_FALSE(log::History().size() > 0 && log::History().back().level == log::Level::Error);

  // Enabling again replays from the start.
  sink->events.clear();
  anim->SetEnabled(false);
  engine.RunFrames(5);
  anim->SetEnabled(true);
  engine.RunFrames(30);
  EXPECT_EQ(sink->events, (std::vector<std::string>{"Tick@76", "RewardOpen@105"}));
}

TEST_F(AnimatorTest, DisablingMidClipStopsItsEvents) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("reveal", {.length = 1.f, .events = {{0.5f, "RewardOpen"}}});
  anim->controller = ctl;
  engine.RunFrames(20);
  anim->SetEnabled(false);
  engine.RunFrames(60);
  EXPECT_TRUE(sink->events.empty());
}

TEST_F(AnimatorTest, AnEventTargetHearsTheEventsInsteadOfTheAnimatedObject) {
  GameObject* panel = engine.CreateObject("panel");
  auto* far = panel->AddComponent<AnimEventSink>();
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("open", {.length = 0.5f, .events = {{0.25f, "RewardOpen"}}});
  anim->controller = ctl;
  anim->eventTarget = panel;
  engine.RunFrames(20);
  EXPECT_EQ(far->events.size(), 1u);
  EXPECT_TRUE(sink->events.empty());

  // Once the target is gone the events come home again.
  engine.Destroy(panel);
  anim->Play("open");
  engine.RunFrames(20);
  EXPECT_EQ(sink->events.size(), 1u);
}

TEST_F(AnimatorTest, TransitionsFollowBoolAndIntegerParametersAlsoSetByName) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddBool("In").AddInteger("Index");
  ctl->AddState("Out", {})
      .AddState("In", {.length = 0.5f})
      .AddState("Vehicle", {})
      .AddTransition("Out", "In", {{"In", ConditionMode::If}})
      .AddTransition("In", "Out", {{"In", ConditionMode::IfNot}})
      .AddTransition("", "Vehicle", {{"Index", ConditionMode::Equals, 1}})
      .AddTransition("Vehicle", "Out", {{"Index", ConditionMode::Equals, 0}});
  anim->controller = ctl;
  engine.RunFrames(1);
  EXPECT_EQ(anim->currentState(), "Out");
  anim->SetBool("In", true);
  engine.RunFrames(1);
  EXPECT_EQ(anim->currentState(), "In");
  EXPECT_TRUE(anim->GetBool("In"));
  names::Call(*anim, anim->GetClassInfo(), "SetBool", {Value("In"), Value(false)});
  engine.RunFrames(1);
  EXPECT_EQ(anim->currentState(), "Out");
  names::Call(*anim, anim->GetClassInfo(), "SetInteger", {Value("Index"), Value(1)});
  EXPECT_EQ(anim->GetInteger("Index"), 1);
  engine.RunFrames(1);
  EXPECT_EQ(anim->currentState(), "Vehicle");
  engine.RunFrames(3);
  EXPECT_EQ(anim->currentState(), "Vehicle");  // no re-entry into the state it is in
  anim->SetInteger("Index", 0);
  engine.RunFrames(1);
  EXPECT_EQ(anim->currentState(), "Out");
  EXPECT_EQ(*anim->GetClassInfo().FindField("state")->get(anim).As<std::string>(), "Out");
  EXPECT_FALSE(anim->GetBool("NeverSet"));
}

TEST_F(AnimatorTest, LoopingClipsFireEachCycleAndPlayRestartsAState) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("idle", {}).AddState("pulse", {.length = 0.25f, .loop = true, .events = {{0.1f, "Tick"}}});
  anim->controller = ctl;
  engine.RunFrames(1);
  anim->Play("pulse");
  engine.RunFor(1.0);
  EXPECT_EQ(sink->events.size(), 4u);
  anim->Play("missing");
  ASSERT_FALSE(log::History().empty());
  EXPECT_EQ(log::History().back().level, log::Level::Error);
  EXPECT_EQ(anim->currentState(), "pulse");
}

// A transition is looked at again whenever what it depends on changes: the clip reaching its
// end with the parameters untouched, a parameter set to the value it already had after a
// state change, and a controller swapped for another.
TEST_F(AnimatorTest, TransitionsWaitingOnTheClipsEndOrAParameterFireWhenEitherChanges) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddBool("Go");
  ctl->AddState("Intro", {.length = 0.2f})
      .AddState("Wait", {})
      .AddState("Run", {})
      .AddTransition("Intro", "Wait", {}, true)
      .AddTransition("Wait", "Run", {{"Go", ConditionMode::If}})
      .AddTransition("Run", "Wait", {{"Go", ConditionMode::IfNot}});
  anim->controller = ctl;
  engine.RunFrames(3);
  EXPECT_EQ(anim->currentState(), "Intro");
  engine.RunFor(0.25);  // the clip ends; nothing else changed
  EXPECT_EQ(anim->currentState(), "Wait");
  engine.RunFrames(5);
  anim->SetBool("Go", true);
  engine.RunFrames(1);
  EXPECT_EQ(anim->currentState(), "Run");
  anim->Play("Wait");  // Go still holds: back to Run in the next frame
  engine.RunFrames(1);
  EXPECT_EQ(anim->currentState(), "Run");
  auto other = std::make_shared<AnimatorController>();
  other->AddState("Still", {}).AddState("Moved", {}).AddTransition("Still", "Moved", {{"Go", ConditionMode::If}});
  anim->controller = other;
  engine.RunFrames(2);
  EXPECT_EQ(anim->currentState(), "Moved");
}

}  // namespace
}  // namespace cb
