/*
 * Tries PathCamera, DestroyInSec and SCS inside a running level. PropsTest marks the tutorial as
 * shown, so the countdown runs from the start; FirstRunTest leaves that out to see the tutorial
 * hold it back. Changing the time scale tells game time from the time the frames take.
 */
#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"
#include "world/destroy_in_sec.h"
#include "world/path_camera.h"
#include "world/scs.h"

namespace curbside::test {
namespace {

class PropsTest : public LevelTest {
 protected:
  void SetUp() override {
    GameData::SetIscarControlstutorialShow("true");
    StartLevel();
  }
};

TEST_F(PropsTest, PathCameraRestartsTheCountdownAndRemovesItself) {
  // Puts two seconds between the level's own start and the hand-over; without them an untouched
  // _startTime could pass for a fresh one.
  Run(2);
  engine.CreateObject("PathCamera")->AddComponent<PathCamera>();
  engine.RunFrames(1);
  EXPECT_NEAR(gm()._startTime, cb::Time::time(), 1e-3) << "the hand-over starts the countdown afresh";
  EXPECT_FALSE(gm().stopTimer);
  EXPECT_EQ(Count("PathCamera"), 0);
  engine.RunFrames(1);
  EXPECT_EQ(engine.Find("PathCamera", true), nullptr);
}

using FirstRunTest = LevelTest;

TEST_F(FirstRunTest, PathCameraLeavesTheStartToTheTutorialPage) {
  addToScene = [this] { engine.CreateObject("PathCamera")->AddComponent<PathCamera>(); };
  StartLevel();
  EXPECT_TRUE(Obj("TutorialPage").activeSelf());
  EXPECT_TRUE(gm().stopTimer) << "the countdown waits for the tutorial's OK";
  EXPECT_FALSE(Obj("Pedals").activeSelf());
  EXPECT_EQ(Count("PathCamera"), 0);
  gm().OKOnTutorialcontrols();
  EXPECT_FALSE(gm().stopTimer);
}

TEST_F(PropsTest, DestroyInSecLastsTwoSecondsOfGameTime) {
  engine.CreateObject("Smoke")->AddComponent<DestroyInSec>();
  cb::Time::SetTimeScale(0.5f);
  // At half speed 3.9 seconds are 1.95 of game time, just short of two; the next 0.2 bring it to
  // 2.05.
  Run(3.9);
  EXPECT_NE(engine.Find("Smoke"), nullptr);
  Run(0.2);
  EXPECT_EQ(engine.Find("Smoke"), nullptr);
}

TEST_F(PropsTest, TheSkyTravelsAndTurnsWithThePlayer) {
  cb::GameObject* sky = engine.CreateObject("Sky");
  sky->transform().SetLocalEulerAngles({0.f, 10.f, 0.f});
  auto* scs = sky->AddComponent<SCS>();
  scs->CloudsSpeed = 30.f;
  Run(1);
  EXPECT_NEAR(sky->transform().localEulerAngles().y, 10.f, 1e-4) << "no player: the sky stays";
  scs->Player = gm().player;
  Run(1);
  const cb::Vec3 d = sky->transform().position() - gm().player->transform().position();
  EXPECT_LT(glm::length(d), 1e-3f);
  // One second at 30 degrees a second takes 10 to 40; the tolerance allows for about one frame, 30
  // / 60 = 0.5 degrees.
  EXPECT_NEAR(sky->transform().localEulerAngles().y, 40.f, 0.6f);
  cb::Time::SetTimeScale(0.f);
  Run(1);
  EXPECT_NEAR(sky->transform().localEulerAngles().y, 40.f, 0.6f) << "the spin counts game time";
}

}  // namespace
}  // namespace curbside::test
