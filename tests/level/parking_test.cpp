#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

class ParkingTest : public LevelTest {
 protected:
  void SetUp() override {
    GameData::SetIscarControlstutorialShow("true");
    GameData::SetLevel(2);
    StartLevel();
  }
  void FillBay(std::initializer_list<const char*> parts) {
    for (const char* p : parts) gm().OnPark(p);
  }
  float Fill() { return gm().parkingImage->fillAmount; }
};

TEST_F(ParkingTest, GaugeFillsOverFourSecondsThenTheLevelCompletes) {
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

TEST_F(ParkingTest, LeavingAPartCancelsAndTwoPartsAreNotEnough) {
  FillBay({"Front", "Middle", "Back"});
  gm().OnParkGear();
  Run(2.5);
  gm().OnNotPark("Back");
  EXPECT_FALSE(gm().parkingImage->gameObject().activeSelf());
  EXPECT_EQ(Fill(), 0.f);
  Run(3);
  EXPECT_FALSE(gm().isPageThere);

  gm().OnNotPark("Front");
  FillBay({"Front", "Middle", "Sideways"});
  gm().OnParkGear();
  EXPECT_FALSE(gm().isStay);
  EXPECT_FALSE(gm().parkingImage->gameObject().activeSelf());
  gm().OnNotPark("Sideways");  // an unknown part does nothing, not even a stop
}

TEST_F(ParkingTest, TwoFinishEntriesAddDragTwiceAndCompleteOnce) {
  auto* body = gm().player->GetComponent<cb::Rigidbody>();
  ASSERT_NE(body, nullptr);
  const float drag = body->drag;
  gm().OnFinished();
  gm().StopCar();
  gm().OnFinished();
  gm().StopCar();
  EXPECT_FLOAT_EQ(body->drag, drag + 6.f);
  Run(3.1);
  EXPECT_TRUE(gm().isPageThere);
  EXPECT_EQ(GameData::GetTotalScore(), gm().animatedScore) << "one completion, one score";
}

}  // namespace
}  // namespace curbside::test
