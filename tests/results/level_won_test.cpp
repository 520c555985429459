// The level's own tests whose end is the completion flow: a won level's page, the back key on it.
#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_settings.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/follow_camera.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

using LevelWonTest = ParkingLevelTest;

// The bay being full only sets isStay; the park gear starts the check. The gauge then reads 0.35,
// 0.7 and 1 after one, two and three seconds, and the page comes in the fourth, so a full gauge is
// not yet a won level.
TEST_F(LevelWonTest, GaugeFillsOverFourSecondsThenTheLevelCompletes) {
  FillBay({"Front", "Middle", "Back"});
  EXPECT_TRUE(gm().isStay);
  EXPECT_FALSE(gm().parkingImage->gameObject().activeSelf()) << "filling the bay alone starts nothing";
  gm().OnParkGear();
  EXPECT_TRUE(gm().parkingImage->gameObject().activeSelf());
  EXPECT_EQ(Fill(), 0.f);
  const float expected[] = {0.35f, 0.7f, 1.f};
  for (float f : expected) {
    Run(1);
    EXPECT_FLOAT_EQ(Fill(), f);
  }
  EXPECT_FALSE(gm().isPageThere);
  Run(1);
  EXPECT_TRUE(gm().isPageThere);
  EXPECT_TRUE(Obj("LevelCompletedPanel").activeSelf());
  EXPECT_TRUE(GameData::IsLevelUnlock(3, 1));
}

TEST_F(LevelWonTest, TwoFinishEntriesAddDragTwiceAndCompleteOnce) {
  auto* body = gm().player->GetComponent<cb::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Read before the first entry, because the check below is on the total gained: 6 over the two
  // rounds.
  const float drag = body->drag;
  gm().OnFinished();
  gm().StopCar();
  gm().OnFinished();
  gm().StopCar();
  EXPECT_FLOAT_EQ(body->drag, drag + 6.f);
  Run(3.1);
  EXPECT_TRUE(gm().isPageThere);
  // A score added twice would put the stored total above the score of the page.
  EXPECT_EQ(GameData::GetTotalScore(), gm().animatedScore) << "one completion, one score";
}

using GameManagerTest = LevelTest;

// Takes the back key through its three outcomes in order: pause, resume, and leave when a blocking
// page is up. Each press is followed by one frame, in which the game reacts to it.
TEST_F(GameManagerTest, BackKeyPausesResumesAndLeavesFromABlockingPage) {
  GameData::SetIscarControlstutorialShow("true");
  cb::store::Current().SetString("Sound", "Off");
  StartLevel();
  input.PressBackKey();
  engine.RunFrames(1);
  EXPECT_TRUE(Obj("PausePanel").activeSelf());
  EXPECT_EQ(cb::Time::timeScale(), 0.f);
  EXPECT_EQ(static_cast<float>(cb::AudioListener::volume), 0.f);
  // A copy, not a reference: a reference would follow the label and the comparison after the wait
  // would compare the text with itself.
  const std::string shown = gm().timerText->text;
  Run(3);
  EXPECT_EQ(gm().timerText->text, shown) << "the countdown stands still while paused";

  input.PressBackKey();
  engine.RunFrames(1);
  EXPECT_FALSE(Obj("PausePanel").activeSelf());
  EXPECT_EQ(cb::Time::timeScale(), 1.f);
  // The volume was 0 during the pause as well, so this is the check that shows resuming respects
  // the stored "Off".
  EXPECT_EQ(static_cast<float>(cb::AudioListener::volume), 0.f) << "sound off: resuming stays silent";

  // Set by hand in place of a real page; with it up, the same key opens the loading panel, and the
  // menu is reached within 5.2 s.
  gm().isPageThere = true;
  input.PressBackKey();
  engine.RunFrames(1);
  EXPECT_TRUE(Obj("LoadingPanel").activeSelf()) << "a blocking page: the back key starts the way home";
  Run(5.2);
  EXPECT_EQ(engine.SceneName(), "Menu");
  EXPECT_FALSE(GameData::canSaveLoad);
}

}  // namespace
}  // namespace curbside::test
