/*
 * Follows a crash from the contact to the page it leads to. LevelFailedByCrash plays the sound at
 * once and brings a page two seconds later: the level-failed page, or the crash page when a save
 * point was reached. The tests call it directly, let time run and read the page scales, the flags
 * and the reason text; the last one reaches the failed page through a time-out instead.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "platform/vehicle/follow_camera.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

class CrashTest : public LevelTest {
 protected:
  void SetUp() override {
    // Must come before StartLevel, which reads it: otherwise the tutorial page would open and hold
    // the countdown.
    GameData::SetIscarControlstutorialShow("true");
    StartLevel();
  }
  // Pages open and close by scale, so 0 reads as hidden and 1 as fully open.
  float Scale(const char* name) { return Obj(name).transform().localScale().x; }
};

TEST_F(CrashTest, CrashBeforeASavePointFailsTheLevelTwoSecondsLaterOnce) {
  cb::store::Current().SetString("Music", "On");
  gm().LevelFailedByCrash();
  Run(1);
  gm().LevelFailedByCrash();  // a second contact a second later
  EXPECT_TRUE(gm().crashSound->isPlaying());
  // 2.05 s after the first contact. Had the second contact restarted the wait, the page would not
  // be due until 3 s.
  Run(1.05);
  EXPECT_TRUE(gm().isPageThere);
  Run(1.5);
  EXPECT_NEAR(Scale("LevelFailed"), 1.f, 1e-4);
  EXPECT_TRUE(Obj("LevelFailed").GetComponent<cb::AudioSource>()->enabled()) << "the jingle with music on";
  gm().LevelFailedByCrash();  // with the page up: nothing
  EXPECT_FALSE(gm().IsInvoking("ShowLevelFailed"));
}

TEST_F(CrashTest, CrashAfterASavePointOffersTheCrashPageThenItsCloseButton) {
  // Both are set after the level has started, since the start sets the stored flag back to false.
  GameData::SetCanSavePlayerTo("true");
  GameData::canSaveLoad = true;
  gm().LevelFailedByCrash();
  Run(2.05);
  EXPECT_FALSE(gm().isPageThere) << "the crash page does not block";
  Run(1.0);
  EXPECT_NEAR(Scale("SaveMeCrash"), 1.f, 1e-4);
  EXPECT_NEAR(Scale("CloseSaveMeCrash"), 0.f, 1e-4);
  // The close button comes later than its page: still at 0 after 3.05 s, fully open by 6.15 s.
  Run(3.1);
  EXPECT_NEAR(Scale("CloseSaveMeCrash"), 1.f, 1e-4);
  gm().OnCancleSaveMeCrash();
  EXPECT_FALSE(GameData::canSaveLoad);
  EXPECT_TRUE(gm().isPageThere) << "closing leads to the level-failed page";
}

TEST_F(CrashTest, AFasterHitSoundsLouderAndLowerShakesTheCameraAndThePageSaysWhy) {
  struct Hit {
    float speed;  // m/s
    float volumeAtLeast, pitchAtMost;
  };
  // Above every pitch allowed below, so the first hit passes the comparison; each later one must
  // sound lower than the hit before it.
  float lastPitch = 2.f;
  for (Hit h : {Hit{2.f, 0.45f, 1.25f}, Hit{8.f, 0.7f, 1.05f}, Hit{17.f, 1.f, 0.75f}}) {
    // Set anew for each hit because the crash uses it up. No time runs between the hits, so all
    // three fall within one two-second wait and each still sets the sound.
    gm().impactSpeed = h.speed;
    gm().LevelFailedByCrash();
    EXPECT_GE(gm().crashSound->volume(), h.volumeAtLeast - 1e-4f) << h.speed;
    EXPECT_LE(gm().crashSound->pitch(), h.pitchAtMost + 1e-4f) << h.speed;
    EXPECT_LT(gm().crashSound->pitch(), lastPitch) << h.speed;
    lastPitch = gm().crashSound->pitch();
    EXPECT_EQ(gm().impactSpeed, 0.f) << "used once";
  }
  // The camera trembles, then is back where it was.
  auto* cam = engine.FindObjectOfType<cb::FollowCamera>();
  ASSERT_NE(cam, nullptr);
  const cb::Vec3 before = cam->transform().position();
  Run(0.1);
  EXPECT_GT(glm::length(cam->transform().position() - before), 0.02f);
  Run(1.);
  const cb::Vec3 settled = cam->transform().position();
  Run(0.5);
  // Compared with the settled position, not the one before the hit, so this asks only that the
  // trembling has ended.
  EXPECT_LT(glm::length(cam->transform().position() - settled), 3e-3f);
  // The car is still there when the failed page comes, and the page says why.
  Run(1.);
  ASSERT_TRUE(gm().isPageThere);
  ASSERT_NE(gm().player.get(), nullptr);
  EXPECT_TRUE(gm().player->activeInHierarchy());
  EXPECT_EQ(Obj("LevelFailedReason").GetComponent<cb::Text>()->text, "You hit a barrier");
}

TEST_F(CrashTest, AfterATimeOutTheFailedPageSaysTheTimeIsUp) {
  gm().levelTime = 2;
  Run(2.5);
  ASSERT_TRUE(gm().isPageThere);
  // Running out of time brings up a page of its own first; closing it leads on to the failed page.
  gm().OnCloseSaveMe();
  Run(1.1);
  EXPECT_EQ(Obj("LevelFailedReason").GetComponent<cb::Text>()->text, "Time is up");
}

}  // namespace
}  // namespace curbside::test
