#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

class CrashTest : public LevelTest {
 protected:
  void SetUp() override {
    GameData::SetIscarControlstutorialShow("true");
    StartLevel();
  }
  float Scale(const char* name) { return Obj(name).transform().localScale.x; }
};

TEST_F(CrashTest, CrashBeforeASavePointFailsTheLevelTwoSecondsLaterOnce) {
  cb::store::Current().SetString("Music", "On");
  gm().LevelFailedByCrash();
  Run(1);
  gm().LevelFailedByCrash();  // a second contact a second later
  EXPECT_TRUE(gm().crashSound->isPlaying());
  Run(1.05);
  EXPECT_TRUE(gm().isPageThere);
  Run(1.5);
  EXPECT_NEAR(Scale("LevelFailed"), 1.f, 1e-4);
  EXPECT_TRUE(Obj("LevelFailed").GetComponent<cb::AudioSource>()->enabled()) << "the jingle with music on";
  gm().LevelFailedByCrash();  // with the page up: nothing
  EXPECT_FALSE(gm().IsInvoking("ShowLevelFailed"));
}

TEST_F(CrashTest, CrashAfterASavePointOffersTheCrashPageThenItsCloseButton) {
  GameData::SetCanSavePlayerTo("true");
  GameData::canSaveLoad = true;
  gm().LevelFailedByCrash();
  Run(2.05);
  EXPECT_FALSE(gm().isPageThere) << "the crash page does not block";
  Run(1.0);
  EXPECT_NEAR(Scale("SaveMeCrash"), 1.f, 1e-4);
  EXPECT_NEAR(Scale("CloseSaveMeCrash"), 0.f, 1e-4);
  Run(3.1);
  EXPECT_NEAR(Scale("CloseSaveMeCrash"), 1.f, 1e-4);
  gm().OnCancleSaveMeCrash();
  EXPECT_FALSE(GameData::canSaveLoad);
  EXPECT_TRUE(gm().isPageThere) << "closing leads to the level-failed page";
}

}  // namespace
}  // namespace curbside::test
