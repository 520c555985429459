#include "level/goal_guide.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

// The guide over a stand-in for the car that stands exactly still, facing +z, with no follow
// camera: the arrow's turn hangs on the goal alone.
class GoalGuideTest : public LevelTest {
 protected:
  void SetUp() override {
    StartLevel();
    Obj("MainCamera").SetActive(false);
    cb::GameObject* driver = engine.CreateObject("StandIn");
    driver->transform().SetLocalPosition({3.f, 0.f, -2.f});
    gm().player = driver;
    goal = engine.CreateObject("Goal");
    cb::GameObject* panel = engine.CreateObject("Guide");
    guide = panel->AddComponent<GoalGuide>();
    guide->goal = goal;
    arrow = engine.CreateObject("Arrow", panel);
    guide->arrow = arrow;
    guide->distanceText = engine.CreateObject("Metres", panel)->AddComponent<cb::Text>();
  }
  void GoalAt(float dx, float dz) {
    goal->transform().SetLocalPosition({3.f + dx, 0.f, -2.f + dz});
    engine.RunFrames(1);
  }
  cb::GameObject* goal = nullptr;
  cb::GameObject* arrow = nullptr;
  GoalGuide* guide = nullptr;
};

TEST_F(GoalGuideTest, TheArrowPointsAtTheGoalAndShowsTheWholeMetresLeft) {
  const struct {
    float dx, dz, angle;
    int metres;
    bool arrowShown;
  } cases[] = {
      {0.f, 10.f, 0.f, 10, true},       // straight ahead
      {10.f, 0.f, -90.f, 10, true},     // to the right: a clockwise turn
      {-6.f, -8.f, 143.13f, 10, true},  // behind on the left
      {0.f, 2.5f, 0.f, 3, true},        // a half rounds up
      {0.f, 1.4f, 0.f, 1, false},       // there: nothing left to point
  };
  for (const auto& c : cases) {
    GoalAt(c.dx, c.dz);
    EXPECT_NEAR(guide->arrowAngle(), c.angle, 0.01f) << c.dx << "," << c.dz;
    EXPECT_EQ(guide->metres(), c.metres) << c.dx << "," << c.dz;
    EXPECT_EQ(guide->distanceText->text, std::to_string(c.metres) + " m");
    EXPECT_EQ(arrow->activeSelf(), c.arrowShown) << c.dx << "," << c.dz;
  }
}

TEST_F(GoalGuideTest, AnArrowTurnedAsideIsTurnedBackWhileNothingMoves) {
  GoalAt(10.f, 0.f);
  const cb::Quat pointing = arrow->transform().localRotation();
  EXPECT_NEAR(glm::angle(pointing), glm::radians(90.f), 1e-4f);
  arrow->transform().SetLocalRotation(cb::Quat(1.f, 0.f, 0.f, 0.f));
  engine.RunFrames(1);
  EXPECT_EQ(arrow->transform().localRotation(), pointing);
  GoalAt(-10.f, 0.f);
  EXPECT_NEAR(guide->arrowAngle(), 90.f, 1e-4f);
  EXPECT_NE(arrow->transform().localRotation(), pointing);
}

}  // namespace
}  // namespace curbside::test
