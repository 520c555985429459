/*
 * Starts levels under different stored settings and checks what the game manager makes of them:
 * tutorial, countdown, car, level root, sky, pause page and retry. Each test writes its choices
 * through GameData before StartLevel, since the start reads them, and then looks at the manager
 * and the scene objects. GameData, the store and the time scale outlive a level, so the tests set
 * or restore the values they rely on.
 */
#include "level/game_manager.h"
#include "platform/ui/raw_image.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/render/render_settings.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/follow_camera.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

using GameManagerTest = LevelTest;

TEST_F(GameManagerTest, FirstLevelEverShowsTheTutorialAndHoldsTheCountdown) {
  StartLevel();
  EXPECT_TRUE(Obj("TutorialPage").activeSelf());
  EXPECT_FALSE(gm().controlscanves->enabled());
  EXPECT_FALSE(Obj("Pedals").activeSelf()) << "the in-level controls stay hidden";
  // The tutorial counts as seen as soon as it is shown, not when it is closed.
  EXPECT_EQ(cb::store::Current().GetString("IscarControlstutorialShow"), "true");
  Run(2);
  EXPECT_TRUE(gm().stopTimer);
  EXPECT_EQ(gm().timerText->text, "");

  gm().OKOnTutorialcontrols();
  engine.RunFrames(1);
  EXPECT_FALSE(Obj("TutorialPage").activeSelf());
  EXPECT_TRUE(gm().controlscanves->enabled());
  EXPECT_TRUE(Obj("Pedals").activeSelf());
  EXPECT_EQ(gm().levelTime, 145.f) << "no stored level: the direct read gives 0";
  // 145 s less one frame is about 144.98 s; cut to whole seconds that is 144, or 2:24.
  EXPECT_EQ(gm().timerText->text, "2:24") << "one frame of 145 s has passed";
}

TEST_F(GameManagerTest, LevelStartResetsTheRunAndPlacesTheChosenCar) {
  const struct {
    int mode, vehicle;
    const char* resource;
  } cases[] = {{1, 3, "Car_1_3"}, {2, 5, "Car_2_5"}, {3, 2, "Car_3_2"}};
  for (const auto& c : cases) {
    GameData::SetLevel(2);
    GameData::SetCarMode(c.mode);
    GameData::SetVehicleNo(c.vehicle);
    GameData::SetIscarControlstutorialShow("true");
    // Left as if by an earlier run, together with the save flag below, so that the reset at level
    // start can be seen.
    GameData::starCollected = 0;
    GameData::SetCanSavePlayerTo("true");
    StartLevel();
    EXPECT_EQ(GameData::starCollected, 3);
    EXPECT_EQ(cb::store::Current().GetString("CanSavedPlayer"), "false");
    EXPECT_TRUE(gm().canvasPages->activeSelf());
    EXPECT_TRUE(Obj("Level2").activeSelf());
    EXPECT_FALSE(Obj("Level1").activeSelf());
    cb::GameObject* car = gm().player.get();
    ASSERT_NE(car, nullptr);
    // The resource name joins mode and vehicle: mode 2 with vehicle 5 gives Car_2_5.
    EXPECT_EQ(car->name, c.resource);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_NEAR(car->transform().position().x, 20.f, 1e-3);
    EXPECT_NEAR(car->transform().localEulerAngles().y, 90.f, 1e-2);
    EXPECT_EQ(engine.FindObjectOfType<cb::FollowCamera>()->target.get(), car);
    EXPECT_FALSE(gm().stopTimer) << "the tutorial was shown before: the countdown runs";
    EXPECT_EQ(gm().timerText->text, "3:00");
  }
}

// Level and vehicle fall back separately, and the mode is kept. Level 2 with vehicle 40 in mode 2
// gives Level2 with Car_2_1 and one error line; level -3 with vehicle 9 replaces both and logs
// two.
TEST_F(GameManagerTest, NumbersThatIndexNothingFallBackToLevelAndVehicleOne) {
  const struct {
    int level, mode, vehicle;
    const char* car;
    const char* root;
    int errors;  // one line for each number that fell back
  } cases[] = {
      {99, 1, 2, "Car_1_2", "Level1", 1}, {2, 2, 40, "Car_2_1", "Level2", 1}, {-3, 3, 9, "Car_3_1", "Level1", 2}};
  for (const auto& c : cases) {
    // Emptied for each row so that only the errors of this start are counted.
    cb::log::Clear();
    GameData::SetIscarControlstutorialShow("true");
    GameData::SetLevel(c.level);
    GameData::SetCarMode(c.mode);
    GameData::SetVehicleNo(c.vehicle);
    StartLevel();
    ASSERT_NE(gm().player.get(), nullptr) << c.level << " " << c.vehicle;
    EXPECT_EQ(gm().player->name, c.car);
    EXPECT_TRUE(Obj(c.root).activeSelf());
    int errors = 0;
    // Adds 1 for a line at error level and 0 for any other, so warnings and notes do not count.
    for (const auto& l : cb::log::History()) errors += l.level == cb::log::Level::Error;
    EXPECT_EQ(errors, c.errors);
  }
}

TEST_F(GameManagerTest, ASavePointPlacesTheCarFiveUnitsAboveIt) {
  GameData::SetIscarControlstutorialShow("true");
  GameData::SetLevel(1);
  GameData::canSaveLoad = true;
  GameData::savedposition = {3, 1, 40};
  GameData::savedRotation = cb::QuatFromEuler({0, 180, 0});
  StartLevel();
  cb::GameObject* car = gm().player.get();
  ASSERT_NE(car, nullptr);
  // The saved y is 1 and the car is placed 5 higher, at 6; the tolerance leaves room for a slight
  // drop since then.
  EXPECT_NEAR(car->transform().position().y, 6.f, 0.05f);
  EXPECT_NEAR(car->transform().position().z, 40.f, 1e-3);
  EXPECT_NEAR(car->transform().eulerAngles().y, 180.f, 0.1f);
  // The flag is static: left on, it would put the car of a later test at this save point.
  GameData::canSaveLoad = false;
}

TEST_F(GameManagerTest, BackFromTheBackgroundOpensThePausePageOnlyInPlay) {
  // What is up when the application goes away, and whether the pause page opens on the way back.
  const struct {
    const char* name;
    bool tutorialSeen;  // false: the first level ever, its tutorial page up
    bool blocking;      // a blocking page up
    bool loading;       // the loading page up
    bool pauses;
  } cases[] = {
      {"in play", true, false, false, true},
      {"the tutorial page", false, false, false, false},
      {"a blocking page", true, true, false, false},
      {"the loading page", true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::SetIscarControlstutorialShow(c.tutorialSeen ? "true" : "false");
    StartLevel();
    Run(1);
    // Only the flag is set, with no page opened, so the flag alone must be enough to hold back the
    // pause page.
    gm().isPageThere = c.blocking;
    if (c.loading) Obj("LoadingPanel").SetActive(true);
    engine.SetApplicationPaused(true);
    Run(5);
    EXPECT_FALSE(Obj("PausePanel").activeSelf()) << "nothing runs while away";
    engine.SetApplicationPaused(false);
    engine.RunFrames(1);
    EXPECT_EQ(Obj("PausePanel").activeSelf(), c.pauses);
    // The pause page stops time. Where it stays closed the time scale must be untouched, or the
    // game would stand still with no page to resume from.
    EXPECT_EQ(cb::Time::timeScale(), c.pauses ? 0.f : 1.f);
    engine.RunFrames(2);
    EXPECT_EQ(Obj("PausePanel").activeSelf(), c.pauses) << "only once, on the way back";
    // The time scale is global, and a row that paused has left it at 0; the next row needs running
    // time.
    cb::Time::SetTimeScale(1.f);
  }
}

TEST_F(GameManagerTest, RetryReloadsAfterFourAndAHalfSecondsWithAHint) {
  // An empty scene is enough for the reload to have a target; the test only asks for its name.
  engine.RegisterScene("InGame", [] {});
  GameData::SetIscarControlstutorialShow("true");
  StartLevel();
  gm().OnPauseBtn();
  gm().OnRetryPause();
  // Pausing had stopped time. Retry sets it going again before the wait for the reload begins.
  EXPECT_EQ(cb::Time::timeScale(), 1.f);
  const std::string hint = engine.Find("LoadingMsg")->GetComponent<cb::Text>()->text;
  // The hint may be any entry of msg, so the test asks only that it is one of them.
  EXPECT_NE(std::find(gm().msg.begin(), gm().msg.end(), hint), gm().msg.end());
  Run(4.4);
  EXPECT_EQ(engine.SceneName(), "TestLevel");
  // 4.4 s was still too early; 4.6 s is past the 4.5 s wait.
  Run(0.2);
  EXPECT_EQ(engine.SceneName(), "InGame");
}

TEST_F(GameManagerTest, SkyFollowsTheParityOfTheLevel) {
  GameData::SetIscarControlstutorialShow("true");
  StartLevel();
  for (int level : {3, 4}) {
    GameData::SetLevel(level);
    // Called directly, without a new start: the level is read at each call. Level 3 is odd and
    // gives skybox2, level 4 is even and gives skybox1.
    gm().SetSkyBox();
    EXPECT_EQ(cb::RenderSettings::skybox().name, level % 2 ? "skybox2" : "skybox1");
  }
}

TEST_F(GameManagerTest, DirectionSignShowsTheLastPicture) {
  GameData::SetIscarControlstutorialShow("true");
  StartLevel();
  gm().ShowDirection(1);
  // No frame runs between the two calls, so the second picture must replace the first and not
  // queue behind it.
  gm().ShowDirection(2);
  EXPECT_TRUE(gm().directionImage->enabled());
  EXPECT_EQ(gm().directionImage->texture, "arrowStraight");
}

}  // namespace
}  // namespace curbside::test
