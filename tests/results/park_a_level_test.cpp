// Whole levels on the virtual clock: the car's body in the three bay volumes
// and the lever into P, or the car in the finish volume, up to the tally.
#include <gtest/gtest.h>

#include "level/on_finished.h"
#include "level/parking_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

class ParkALevelTest : public LevelTest {
 protected:
  // The car of level `level` starts at (10 * level, 0, 0) facing +x; the bay is laid around it.
  void BayAroundTheStart(int level) {
    addToScene = [this, level] {
      const float x = 10.f * static_cast<float>(level);
      const struct {
        const char* part;
        float dx;
      } parts[] = {{"Front", 1.5f}, {"Middle", 0.f}, {"Back", -1.5f}};
      for (auto p : parts) {
        cb::GameObject* v = Volume((std::string("Bay") + p.part).c_str(), {x + p.dx, 0.7f, 0.f}, {0.8f, 0.8f, 0.8f});
        auto* bay = v->AddComponent<ParkingController>();
        bay->message = p.part;
        bay->colliderName = "colBody";
      }
    };
  }
  cb::Store& store() { return cb::store::Current(); }
};

TEST_F(ParkALevelTest, ParkedInTheBayAndIntoParkTheLevelIsWonAndStored) {
  GameData::SetIscarControlstutorialShow("true");
  GameData::SetLevel(2);
  BayAroundTheStart(2);
  StartLevel(true);
  Run(1.3);  // the car settles; the bay reports it inside every step
  EXPECT_TRUE(gm().isFront && gm().isMiddle && gm().isback);
  EXPECT_TRUE(gm().isStay);
  gear()->OnParkPadal();  // D to P
  Run(3.9);
  EXPECT_FALSE(gm().isPageThere);
  EXPECT_FLOAT_EQ(gm().parkingImage->fillAmount, 1.f);
  Run(0.2);
  ASSERT_TRUE(gm().isPageThere);
  EXPECT_TRUE(Obj("LevelCompletedPanel").activeSelf());
  const int score = gm().animatedScore;
  EXPECT_EQ(score, 5 * 20 * 3) << "five whole seconds since the countdown started, three stars";
  EXPECT_EQ(store().GetString("IsLevelUnlock3OfMode1"), "true");
  EXPECT_EQ(store().GetInt("LevelBest2OffMode1"), score);
  EXPECT_EQ(store().GetInt("CurrentLevelStar2OfMode1"), 3);
  EXPECT_EQ(store().GetInt("TotalScore"), score);
  Run(6);
  EXPECT_EQ(gm().scoreTxt->text, std::to_string(score));
  EXPECT_EQ(gm().levelbestTxt->text, std::to_string(score));
  EXPECT_EQ(gm().totalTxt->text, std::to_string(score));
}

TEST_F(ParkALevelTest, ABayFilledWhileInParkNeedsTheLeverOutAndBackIn) {
  GameData::SetIscarControlstutorialShow("true");
  GameData::SetLevel(1);  // level 1 starts in P
  BayAroundTheStart(1);
  StartLevel(true);
  Run(6);
  EXPECT_TRUE(gm().isStay);
  EXPECT_FALSE(gm().parkingImage->gameObject().activeSelf());
  gear()->OnDrive();
  Run(0.3);
  gear()->OnParkPadal();
  EXPECT_TRUE(gm().parkingImage->gameObject().activeSelf());
  Run(4.1);
  EXPECT_TRUE(gm().isPageThere);
}

TEST_F(ParkALevelTest, ATimeOutDuringTheCheckRefusesTheCompletion) {
  GameData::SetIscarControlstutorialShow("true");
  GameData::SetLevel(2);
  BayAroundTheStart(2);
  StartLevel(true);
  Run(1.0);
  gm().levelTime = 3.f;  // the countdown runs out two seconds into the check
  gear()->OnParkPadal();
  Run(4.5);
  EXPECT_TRUE(gm().isPageThere);
  EXPECT_FALSE(Obj("LevelCompletedPanel").activeSelf());
  EXPECT_EQ(store().GetString("IsLevelUnlock3OfMode1"), "");
}

TEST_F(ParkALevelTest, DrivingIntoTheFinishVolumeWinsAfterThreeSeconds) {
  GameData::SetIscarControlstutorialShow("true");
  GameData::SetLevel(2);
  addToScene = [this] {
    cb::GameObject* finish = Volume("Finish", {20.f, 1.f, 0.f}, {6.f, 2.f, 6.f});
    auto* f = finish->AddComponent<OnFinished>();
    cb::GameObject* fireworks = engine.CreateObject("Fireworks", finish);
    fireworks->SetActive(false);
    f->effect = {fireworks};
  };
  StartLevel();
  Run(0.5);
  EXPECT_TRUE(Obj("Fireworks").activeSelf());
  EXPECT_FALSE(gm().isPageThere);
  Run(2.6);
  EXPECT_TRUE(gm().isPageThere);
  EXPECT_EQ(store().GetString("IsLevelUnlock3OfMode1"), "true");
  EXPECT_EQ(store().GetInt("TotalScore"), gm().animatedScore);
}

}  // namespace
}  // namespace curbside::test
