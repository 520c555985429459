/*
 * Checks traffic that stands until a car enters a trigger, and the crash that follows. The path
 * runs from the trigger volume with TriggerMoveAI, through its list of objects, to the SimpleAI on
 * the van, whose NavAgent then drives to the target. The first test tries which names set it off;
 * the second lets the car do so and follows the van up to the level-failed page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/nav_agent.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"
#include "world/player_collision.h"
#include "world/simple_ai.h"
#include "world/trigger_move_ai.h"

namespace curbside::test {
namespace {

int LogCount(const std::string& text) {
  const auto& h = cb::log::History();
  return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const cb::log::Line& l) { return l.text == text; }));
}

// Counts errors of any text since the log was last cleared.
int ErrorCount() {
  const auto& h = cb::log::History();
  return static_cast<int>(
      std::count_if(h.begin(), h.end(), [](const cb::log::Line& l) { return l.level == cb::log::Level::Error; }));
}

// A stretch of road: a trigger across it, and further on a van that waits for
// the trigger and then drives to the trigger's middle.
class TrafficTest : public LevelTest {
 protected:
  static constexpr cb::Vec3 kTrigger{10.f, 1.f, 20.f};
  static constexpr cb::Vec3 kVanStart{10.f, 0.75f, 50.f};

  void SetUp() override {
    GameData::SetIscarControlstutorialShow("true");
    GameData::canSaveLoad = false;
    addToScene = [this] {
      cb::GameObject* target = engine.CreateObject("VanTarget");
      target->transform().SetLocalPosition({kTrigger.x, 0.75f, kTrigger.z});
      van = engine.CreateObject("Van");
      van->tag = "Obstacle";
      van->transform().SetLocalPosition(kVanStart);
      van->AddComponent<cb::BoxCollider>()->size = {2.f, 1.5f, 4.f};
      van->AddComponent<cb::NavAgent>()->speed = 10.f;
      van->AddComponent<SimpleAI>()->destination = target;
      cb::GameObject* trigger = Volume("TrafficTrigger", kTrigger, {6.f, 2.f, 6.f});
      // The signpost has no SimpleAI, so the list holds one object that cannot take the message
      // beside one that can.
      trigger->AddComponent<TriggerMoveAI>()->objToMove = {van, engine.CreateObject("Signpost")};
    };
    StartLevel();
  }
  // The van drives towards smaller z, from 50 to 20, so the way it has covered comes out positive.
  float VanTravel() const { return kVanStart.z - van->transform().position().z; }

  cb::Ref<cb::GameObject> van;
};

TEST_F(TrafficTest, OnlyACarBodyNameStartsTheTraffic) {
  // The name has to contain "colBody" with exactly that case: "FrontcolBody2" does, "ColBody" does
  // not.
  const struct {
    const char* name;
    bool starts;
  } cases[] = {{"colBody", true}, {"FrontcolBody2", true}, {"ColBody", false}, {"Body", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cb::log::Clear();
    // Starts well outside the trigger, so that the later placing counts as an entry.
    cb::GameObject* probe = Body(c.name, {40.f, 0.f, 0.f});
    Run(0.2);
    Place(*probe, {kTrigger.x, 0.5f, kTrigger.z});
    Run(0.2);
    EXPECT_EQ(LogCount("Moving Now"), c.starts ? 1 : 0);
    EXPECT_EQ(ErrorCount(), 0) << "an object without a receiver is skipped";
    // A probe left inside the trigger would still be there when the next case runs.
    engine.Destroy(probe);
    Run(0.1);
  }
  cb::log::Clear();
  cb::GameObject* car = Body("colBody", {40.f, 0.f, 0.f});
  for (int entry = 0; entry < 2; ++entry) {
    Place(*car, {kTrigger.x, 0.5f, kTrigger.z});
    Run(0.2);
    Place(*car, {40.f, 0.5f, 0.f});
    Run(0.2);
  }
  EXPECT_EQ(LogCount("Moving Now"), 2) << "every entry sends the message again";
}

TEST_F(TrafficTest, TheVanWaitsForTheTriggerAndItsCrashEndsTheRun) {
  cb::GameObject& car = *gm().player.get();
  // The sensor is what lets the car notice the van; the level's car comes without it.
  car.AddComponent<PlayerCollision>();
  Run(2);
  EXPECT_EQ(LogCount("Moving Now"), 0);
  EXPECT_NEAR(VanTravel(), 0.f, 1e-3) << "traffic stands until its trigger";

  // This is also where the van is headed, so a car left standing here is sure to be in its way.
  Place(car, {kTrigger.x, 0.f, kTrigger.z});  // the car reaches the trigger
  Run(0.1);
  EXPECT_EQ(LogCount("Moving Now"), 1);
  EXPECT_TRUE(van->GetComponent<cb::NavAgent>()->hasPath());
  Run(1);
  EXPECT_GT(VanTravel(), 1.f) << "the agent turns round and drives by itself";

  // The van runs into the car: the crash sound, the level-failed page two seconds later.
  double crashAt = -1;
  // The van needs about 3 seconds for 30 units at speed 10. The 600 frames, some 10 seconds, are a
  // ceiling that ends the loop if it never arrives; crashAt then stays at -1 and the assertion
  // below stops the test.
  for (int i = 0; i < 600 && crashAt < 0; ++i) {
    engine.RunFrames(1);
    if (gm().crashSound->isPlaying()) crashAt = cb::Time::time();
  }
  ASSERT_GT(crashAt, 0) << "the van reached the car";
  EXPECT_FALSE(gm().isPageThere);
  Run(2.05);
  EXPECT_TRUE(gm().isPageThere) << "no save point passed: the level failed";
}

}  // namespace
}  // namespace curbside::test
