/*
 * Checks where a NavAgent goes on open ground, along a road line, and while held or blocked by a
 * crate. Each test places a traffic box, sets a destination, then runs frames so the agent moves.
 * The path and remaining distance are read straight after SetDestination, before another frame
 * runs.
 */
#include "platform/physics/nav_agent.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/physics/physics_scene.h"

namespace cb {
namespace {

using test::ContactLog;
using test::MakeBox;
using test::MakeGround;

class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  void TearDown() override { log::SetEcho(true); }

  NavAgent* MakeTraffic(const Vec3& at) {
    GameObject* car = MakeBox("Traffic", at, Vec3(1.8f, 1.4f, 4.f));
    car->tag = "Obstacle";
    auto* agent = car->AddComponent<NavAgent>();
    agent->speed = 5.f;
    return agent;
  }

  Engine engine;
  PhysicsWorld physics;
};

TEST_F(NavAgentTest, DrivesStraightToItsDestinationAndStopsThere) {
  MakeGround();
  NavAgent* agent = MakeTraffic(Vec3(0.f, 0.7f, 0.f));
  engine.RunFrames(2);
  EXPECT_FALSE(agent->hasPath());
  agent->SetDestination(Vec3(20.f, 0.f, 0.f));
  EXPECT_FALSE(agent->reached());
  // Measured flat: with the 0.7 height difference counted, it would be about 20.012 and miss the
  // tolerance.
  EXPECT_NEAR(agent->remainingDistance(), 20.f, 1e-3f);
  engine.RunFor(2);
  const Vec3 mid = agent->transform().position();
  EXPECT_GT(mid.x, 5.f);
  EXPECT_LT(mid.x, 10.f);
  EXPECT_NEAR(mid.y, 0.7f, 1e-4f);  // it keeps its height
  EXPECT_NEAR(agent->currentSpeed(), 5.f, 1e-3f);
  engine.RunFor(4);
  EXPECT_TRUE(agent->reached());
  EXPECT_NEAR(glm::length(agent->transform().position() - Vec3(20.f, 0.7f, 0.f)), 0.f, 1e-2f);
  // Faces the way it went (+x), turned smoothly from +z at 120 degrees a second.
  EXPECT_NEAR(glm::length(agent->transform().forward() - kRight), 0.f, 1e-3f);
  engine.RunFor(1);
  EXPECT_NEAR(agent->transform().position().x, 20.f, 1e-2f);
}

TEST_F(NavAgentTest, FollowsTheRoadLineBetweenTheNearestPoints) {
  NavAgent* agent = MakeTraffic(Vec3(0.f, 0.7f, -2.f));
  agent->roadLine = {Vec3(0.f, 0.f, 0.f), Vec3(0.f, 0.f, 30.f), Vec3(30.f, 0.f, 30.f), Vec3(30.f, 0.f, 60.f)};
  agent->speed = 8.f;
  agent->SetDestination(Vec3(32.f, 0.f, 45.f));
  const std::vector<Vec3> route = agent->path();
  // From (0, -2) the nearest point on the line is its start. From (32, 45) it is (30, 45), part
  // way down the last segment, so the line's end at z = 60 is left out.
  ASSERT_EQ(route.size(), 5u);  // join, two corners, leave, destination
  EXPECT_EQ(route[1], Vec3(0.f, 0.7f, 30.f));
  EXPECT_EQ(route[2], Vec3(30.f, 0.7f, 30.f));
  EXPECT_EQ(route[3], Vec3(30.f, 0.7f, 45.f));
  float nearestCorner = 1e9f;
  // The route is 79 m, about 10 s at 8 m/s; the 20 s cap ends the loop if the agent never arrives.
  for (int i = 0; i < 60 * 20 && !agent->reached(); ++i) {
    engine.RunFrames(1);
    nearestCorner = std::min(nearestCorner, glm::length(agent->transform().position() - Vec3(30.f, 0.7f, 30.f)));
  }
  EXPECT_TRUE(agent->reached());
  // One frame covers 0.13 m, so a path through the corner is sampled well within 0.2.
  EXPECT_LT(nearestCorner, 0.2f);
  EXPECT_NEAR(glm::length(agent->transform().position() - Vec3(32.f, 0.7f, 45.f)), 0.f, 1e-2f);
}

TEST_F(NavAgentTest, StandsWhileStoppedAndShovesABodyInItsWay) {
  MakeGround();
  NavAgent* agent = MakeTraffic(Vec3(0.f, 0.7f, 0.f));
  GameObject* crate = MakeBox("Crate", Vec3(0.f, 0.5f, 6.f), Vec3(1.f), 5.f);
  auto* log = crate->AddComponent<ContactLog>();
  agent->SetDestination(Vec3(0.f, 0.f, 20.f));
  agent->isStopped = true;
  engine.RunFor(1);
  EXPECT_EQ(agent->transform().position(), Vec3(0.f, 0.7f, 0.f));
  agent->isStopped = false;
  engine.RunFor(6);
  EXPECT_TRUE(agent->reached());
  EXPECT_EQ(log->Count("hit:Traffic"), 1);
  // The agent's front face ends at z = 22, which puts the crate's centre near 22.5.
  EXPECT_GT(crate->transform().position().z, 21.f);  // pushed along ahead of it
}

}  // namespace
}  // namespace cb
