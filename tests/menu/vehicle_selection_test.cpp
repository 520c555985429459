// The vehicle page: prices and video counts, the panels, buying, the car-mode
// switch with its notice, play, the tutorial page and the turntable.
#include <cmath>

#include "menu/rotate_car.h"
#include "platform/anim/animator.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "tests/menu/menu_fixture.h"

namespace curbside {

namespace {

class VehicleSelectionTest : public MenuFixture {
 protected:
  std::string Text(const std::string& name) const { return Obj(name).GetComponent<cb::Text>()->text; }
  // Which panel the page shows once its tweens have settled: "play", "lock" or "none".
  std::string Panel() {
    // Every call runs the clock for a second, so whatever else is moving settles too; some checks
    // further down depend on that.
    engine.RunFor(1);
    const bool play = Shown("UnlockPanel");
    const bool lock = Shown("LockPanel");
    // "both" is a possible answer as well. No test expects it, so overlapping panels fail
    // whichever comparison is made.
    return play && lock ? "both" : play ? "play" : lock ? "lock" : "none";
  }
};

TEST_F(VehicleSelectionTest, EachVehicleShowsItsPriceAndTheVideosThatUnlockIt) {
  // These two lists start with vehicle 1, hence the v - 1 below, whereas the menu's own tables are
  // indexed by the vehicle number.
  const int prices[] = {0,      2000,   4000,   6500,   18000,  30000,  80000,  180000, 330000,
                        350000, 380000, 420000, 450000, 470000, 550000, 560000, 580000};
  const int videos[] = {5, 6, 8, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  Load();
  GoTo("PlayerSelection");
  EXPECT_EQ(Panel(), "play");
  for (int v = 1; v <= 17; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(menu().indexRallycar, v);
    EXPECT_EQ(Text("PriceText"), std::to_string(prices[v - 1]));
    EXPECT_EQ(Text("WatchToUnlockCarNText"), std::to_string(videos[v - 1]) + "X");
    EXPECT_TRUE(Obj("RallyCar" + std::to_string(v)).activeSelf());
    // Whichever vehicle is on display stands in the same spot.
    EXPECT_EQ(Obj("RallyCar" + std::to_string(v)).transform().localPosition(), (cb::Vec3{1.3f, 2.15f, 2.f}));
    if (v == 2) {
      EXPECT_EQ(Panel(), "lock");
    }
    EXPECT_TRUE(Click("NextPlayerButton"));
    // A step forward hides the vehicle it leaves. Vehicle 17 is exempt, because the click does
    // nothing there and it stays on display.
    EXPECT_FALSE(Obj("RallyCar" + std::to_string(v)).activeSelf() && v < 17);
  }
  EXPECT_EQ(menu().indexRallycar, 17);  // next on the last does nothing
  // 16 clicks lead from 17 back to 1, and the remaining 4 test the lower end.
  for (int i = 0; i < 20; ++i) Click("PrePlayerButton");
  EXPECT_EQ(menu().indexRallycar, 1);  // previous on the first does nothing

  // Videos already watched for a vehicle count off.
  GameData::SetAlreadyWatchVideo(2, 2, "Car");
  // The count was stored while vehicle 1 was on display; stepping to vehicle 2 writes the label
  // from it: 6 - 2 = 4.
  Click("NextPlayerButton");
  EXPECT_EQ(Text("WatchToUnlockCarNText"), "4X");
}

TEST_F(VehicleSelectionTest, ExactlyThePriceBuysTheVehicleAndOneCoinLessBuysNothing) {
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  for (const Case& c : {Case{2000, true, 0}, Case{1999, false, 1999}, Case{2500, true, 500}}) {
    SCOPED_TRACE(c.coins);
    // Each case needs vehicle 2 locked again, and the first case has stored its purchase.
    store().DeleteAll();
    store().SetInt("Coins", c.coins);
    Load();
    GoTo("PlayerSelection");
    Click("NextPlayerButton");
    ASSERT_EQ(Panel(), "lock");
    Click("BuyButton");
    EXPECT_EQ(GameData::GetCoins(), c.left);
    EXPECT_EQ(GameData::IsVehicleUnlock(2, 1), c.bought);
    // The label is read without running a frame: a purchase writes the new balance at once, while
    // coins from a reward take up to 0.85 s to appear.
    EXPECT_EQ(Text("CoinsText"), std::to_string(c.left));
    // This has to come before the look at the pop-up: the second that Panel() runs also lets the
    // pop-up reach its full scale.
    EXPECT_EQ(Panel(), c.bought ? "play" : "lock");
    EXPECT_EQ(Obj("PopUp").transform().localScale().x, c.bought ? 1.f : 0.f);
    if (c.bought) {
      EXPECT_EQ(Text("PopUpMiddle"), "You just unlock a new Cars");
      EXPECT_TRUE(Obj("PopUpYesNoGroup").activeSelf());
    }
  }
}

TEST_F(VehicleSelectionTest, TheSecondFamilyShowsANoticeUntilLevelFiveIsUnlocked) {
  // The first number is the vehicle and the second the family. Each family keeps its own locks, on
  // which the last part of this test relies.
  GameData::UnLockVehicle(2, 1);
  Load();
  GoTo("PlayerSelection");
  Click("NextPlayerButton");
  Click("TapButton2");
  EXPECT_EQ(GameData::GetCarMode(), 2);
  EXPECT_TRUE(Obj("TapType2").activeSelf());
  EXPECT_FALSE(Obj("TapType1").activeSelf());
  EXPECT_TRUE(Obj("PlayerUnlockMessage").activeInHierarchy());
  // The notice takes the place of both panels, even though the vehicle is unlocked in the first
  // family.
  EXPECT_EQ(Panel(), "none");
  EXPECT_EQ(menu().indexRallycar, 2);  // the vehicle number stays
  bool logged = false;
  // The switch to the second family logs this line at error level, so ErrorLogged() is no use in a
  // test that makes the switch. The whole history is searched, as other entries may follow it.
  for (const auto& l : cb::log::History()) logged |= l.level == cb::log::Level::Error && l.text == "carmod2";
  EXPECT_TRUE(logged);

  GameData::UnlockLevel(5, 1);
  // Unlocking the level changes only the stored progress; the second click makes the page look at
  // it again.
  Click("TapButton2");
  EXPECT_FALSE(Obj("PlayerUnlockMessage").activeSelf());
  EXPECT_EQ(Panel(), "lock");  // unlocked in the first family only
  Click("TapButton1");
  EXPECT_EQ(Panel(), "play");
}

TEST_F(VehicleSelectionTest, PlayStoresTheVehicleWithCarModeOneWhicheverFamilyIsShown) {
  GameData::UnlockLevel(5, 1);
  store().SetInt("Coins", 4000);
  Load();
  GoTo("PlayerSelection");
  Click("TapButton2");
  Click("NextPlayerButton");
  ASSERT_EQ(Panel(), "lock");
  Click("BuyButton");
  // The purchase counts for the family on display, here the second, although play stores car mode
  // 1 further down.
  ASSERT_TRUE(GameData::IsVehicleUnlock(2, 2));
  ASSERT_EQ(Panel(), "play");
  // Set by hand, so that the check after the click proves that playing a vehicle clears it.
  GameData::Mostercarselected = true;
  EXPECT_TRUE(Click("PlayButton"));
  EXPECT_EQ(store().GetInt("CarMode"), 1);
  EXPECT_EQ(store().GetInt("Vehicle"), 2);
  EXPECT_FALSE(GameData::Mostercarselected);
  EXPECT_EQ(Obj("MenuCamera").GetComponent<cb::Animator>()->GetInteger("Index"), 0);
  EXPECT_TRUE(Obj("LoadingPage").activeSelf());
  // Exactly the loading time, 270 frames, with the level's scene due on the last of them.
  engine.RunFor(4.5);
  EXPECT_EQ(engine.SceneName(), "InGame");
}

TEST_F(VehicleSelectionTest, TheTutorialShowsOnTheFirstOpeningAndTheCameraFollowsThePage) {
  Load();
  GoTo("PlayerSelection");
  EXPECT_TRUE(Obj("MonsterCarTutorialPage").activeSelf());
  // Opening the page is enough to store the tutorial as seen; the player does not have to close
  // it.
  EXPECT_TRUE(GameData::IsMonstercartutorialShow());
  EXPECT_FALSE(Obj("DefaultCar").activeSelf());
  auto* cam = Obj("MenuCamera").GetComponent<cb::Animator>();
  EXPECT_EQ(cam->GetInteger("Index"), 1);
  Call("HandleBackEvent");
  // The camera turns back within the call, long before the page itself changes 28 frames later.
  EXPECT_EQ(cam->GetInteger("Index"), 0);
  engine.RunFor(1);
  // The level page and its button need the second before this. Choosing level 1 leads to the
  // vehicle page again, now without the tutorial.
  EXPECT_TRUE(Click("LevelButton1"));
  engine.RunFor(1);
  EXPECT_EQ(menu().currentPage, "PlayerSelection");
  EXPECT_FALSE(Obj("MonsterCarTutorialPage").activeSelf());
}

TEST_F(VehicleSelectionTest, TheStoredVehicleAndCarModeArePickedUpAtStart) {
  struct Case {
    int carMode, vehicle;
    int index;
  };
  // Under car mode 3 the stored number means a monster car, so vehicle number 4 is not taken over
  // and the page starts at 1. The other modes take the number as it is.
  for (const Case& c : {Case{1, 5, 5}, Case{2, 4, 4}, Case{3, 4, 1}}) {
    SCOPED_TRACE(c.carMode);
    store().SetInt("CarMode", c.carMode);
    store().SetInt("Vehicle", c.vehicle);
    Load();
    EXPECT_EQ(menu().indexRallycar, c.index);
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(Obj("TapType" + std::to_string(m)).activeSelf(), m == c.carMode) << m;
  }
  // After a monster car the page shows vehicle 1 with the lock states of car mode 3.
  GoTo("PlayerSelection");
  Click("NextPlayerButton");
  // The unlock is stored for the first family while vehicle 2 is already on display. Stepping away
  // and back makes the page read the locks again, and it still shows the vehicle as locked,
  // because car mode 3 is in force.
  GameData::UnLockVehicle(2, 1);
  Click("PrePlayerButton");
  Click("NextPlayerButton");
  EXPECT_EQ(Panel(), "lock");
}

TEST_F(VehicleSelectionTest, AskingForTheVideosShowsTheWaitingMessageAndTheCount) {
  Load();
  GoTo("PlayerSelection");
  Click("NextPlayerButton");
  Click("NextPlayerButton");
  ASSERT_EQ(Panel(), "lock");
  Click("WatchToUnlockButton");  // the invitation first
  engine.RunFor(1);
  EXPECT_EQ(Text("VideoPopUpMsg"), "Watch 8 videos to unlock this car");
  EXPECT_EQ(Obj("VideoPopUp").transform().localScale(), cb::Vec3(1.f));
  // One video is recorded after the invitation has named 8. The OK button works from the stored
  // count at that moment, so 8 - 1 = 7 are left.
  GameData::SetAlreadyWatchVideo(3, 1, "Car");
  Click("VideoPopUpOkButton");
  EXPECT_EQ(menu().valReward, 2);
  EXPECT_EQ(menu().rewardFor, "Car");
  // watchCount_ holds the videos still to watch, not to be confused with watchCount, which goes up
  // with each earned reward.
  EXPECT_EQ(menu().watchCount_, 7);
  EXPECT_EQ(Text("WatchToUnlockCarNText"), "7X");
  EXPECT_TRUE(Obj("PopUpRetryButton").activeSelf());
  EXPECT_FALSE(Obj("PopUpYesNoGroup").activeSelf());
  EXPECT_EQ(Text("PopUpTitle"), "LOADING");
  EXPECT_FALSE(ErrorLogged());  // no ad controller in this scene: nothing is asked for
}

TEST_F(VehicleSelectionTest, DraggingAcrossAVehicleTurnsItAboutTheVertical) {
  Load();
  GoTo("PlayerSelection");
  cb::GameObject& car = Obj("RallyCar1");
  const cb::Vec3 at = car.transform().position();
  input.PointerDown({400, 300});
  // This frame registers the press at 400, so that the next one sees a movement of 50 pixels.
  engine.RunFrames(1);
  input.MovePointer({450, 300});  // 50 pixels right: 5 on the pointer axis
  engine.RunFrames(1);
  // The handler is called directly, in the frame that still carries the movement. An axis value of
  // 5 gives -100 degrees, so one unit turns the vehicle by -20.
  car.GetComponent<RotateCar>()->OnMouseDrag();
  const cb::Quat want = glm::angleAxis(glm::radians(-100.f), cb::kUp);
  // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(car.transform().rotation(), want)), 1.f, 1e-5f);
  EXPECT_EQ(car.transform().position(), at);
  EXPECT_EQ(cb::log::History().back().text, "rotate");
}

}  // namespace

}  // namespace curbside
