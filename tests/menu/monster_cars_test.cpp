// The monster-car garage: the fade and camera timeline, stepping, the unlock
// gate by balance, play and the way back to the vehicle page.
#include "platform/anim/animator.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "tests/menu/menu_fixture.h"

namespace curbside {

namespace {

class MonsterCarsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Menu::monstercarindex = 1;  // process-wide; every test starts on a first visit
    // This flag outlives a test as well: playing a monster car sets it to true.
    GameData::Mostercarselected = false;
  }
  std::string Text(const std::string& name) const { return Obj(name).GetComponent<cb::Text>()->text; }
  // The camera's animator holds 1 while the vehicle page is open and 0 once the player leaves it,
  // for the garage or otherwise.
  int CamIndex() const { return Obj("MenuCamera").GetComponent<cb::Animator>()->GetInteger("Index"); }
  // From the vehicle page into the garage, settled.
  void OpenGarage() {
    // GoTo needs a loaded menu, so Load comes first. A failed ASSERT in here ends only this
    // helper, and the calling test runs on.
    GoTo("PlayerSelection");
    ASSERT_TRUE(Click("MonsterCarsButton"));
    // Long enough for the camera change, which is over by 0.55 s, and for the panel to slide in
    // after it.
    engine.RunFor(1.5);
    ASSERT_TRUE(Shown("MonsterCarsPanel"));
  }
  // The monster car on display, or -1 when not exactly one is.
  int Displayed() const {
    // -1 means none found yet and -2 more than one. With cars 1 and 3 active, shown goes from -1
    // to 1 to -2 and stays there, so a third active car cannot pass for a single one.
    int shown = -1;
    for (int i = 0; i <= 5; ++i)
      if (Obj("MonsterCar" + std::to_string(i)).activeSelf()) shown = shown == -1 ? i : -2;
    return shown < 0 ? -1 : shown;
  }
  bool Full(const std::string& name) const {
    const cb::GameObject& g = Obj(name);
    // The scale must be exactly 1, so a button still growing or shrinking does not count.
    return g.activeInHierarchy() && g.transform().localScale() == cb::Vec3(1.f);
  }
  // "unlock", "play", "both" or "none": the buttons active once their tweens have settled.
  std::string Button() {
    // Each call moves the clock on by half a second, which matters in a test that also measures
    // time.
    engine.RunFor(0.5);
    const bool buy = Full("PurchaseButton");
    const bool play = Full("MonsterCarPlayButton");
    return buy && play ? "both" : buy ? "unlock" : play ? "play" : "none";
  }
};

TEST_F(MonsterCarsTest, OpeningFadesToTheGarageCameraAndShowsMonsterCarOne) {
  Load();
  GoTo("PlayerSelection");
  ASSERT_TRUE(Click("MonsterCarsButton"));
  // Unlike the pages with a delayed opening, the garage becomes the current page within the click
  // itself.
  EXPECT_EQ(menu().currentPage, "MonstercarSelection");
  EXPECT_TRUE(Obj("FadeScreen").activeSelf());
  // The first visit to the vehicle page brought the tutorial up; entering the garage puts it away.
  EXPECT_FALSE(Obj("MonsterCarTutorialPage").activeSelf());
  EXPECT_EQ(CamIndex(), 0);
  engine.RunFor(0.45);
  EXPECT_FALSE(Obj("MonsterGarageCamera").activeSelf());
  EXPECT_TRUE(Obj("FadeScreen").activeSelf());
  // The two looks at 0.45 s and 0.55 s bracket the moment when the garage camera comes on and the
  // fade screen goes.
  engine.RunFor(0.1);  // 0.55 s
  EXPECT_TRUE(Obj("MonsterGarageCamera").activeSelf());
  EXPECT_FALSE(Obj("FadeScreen").activeSelf());
  EXPECT_FALSE(Obj("MonsterCarsPage").activeSelf() && Shown("MonsterCarsPanel"));
  engine.RunFor(1);
  EXPECT_TRUE(Shown("MonsterCarsPanel"));
  EXPECT_EQ(Displayed(), 1);
  EXPECT_EQ(Text("MonsterCarPrice"), "25000");
  EXPECT_EQ(Button(), "unlock");
}

TEST_F(MonsterCarsTest, SteppingRunsFromOneToTheLastDisplayObjectWithEachPrice) {
  // Entry 0 is a filler, so that the index equals the car number.
  const int prices[] = {0, 25000, 60000, 120000, 250000, 500000};
  Load();
  OpenGarage();
  Click("PreMonsterCarButton");  // previous on the first does nothing
  EXPECT_EQ(Menu::monstercarindex, 1);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Menu::monstercarindex, i);
    EXPECT_EQ(Displayed(), i);
    EXPECT_EQ(Text("MonsterCarPrice"), std::to_string(prices[i]));
    // The fifth click comes with car 5 on display and changes nothing, which is why the loop ends
    // on 5 and not on 6.
    Click("NextMonsterCarButton");
  }
  EXPECT_EQ(Menu::monstercarindex, 5);  // next on the last does nothing
  EXPECT_EQ(Displayed(), 5);
  // Four clicks lead from 5 back to 1; the other four must have no effect.
  for (int i = 0; i < 8; ++i) Click("PreMonsterCarButton");
  EXPECT_EQ(Menu::monstercarindex, 1);
  EXPECT_EQ(Displayed(), 1);
}

// The price of a monster car is a threshold and not a payment: with 60000 coins car 2 unlocks and
// 60000 remain, while 59999 leave it locked. Buying a vehicle, in contrast, takes the coins.
TEST_F(MonsterCarsTest, ABalanceEqualToThePriceUnlocksAndKeepsTheCoins) {
  struct Case {
    int coins;
    bool unlocked;
  };
  for (const Case& c : {Case{60000, true}, Case{59999, false}}) {
    SCOPED_TRACE(c.coins);
    // Without this the unlock stored by the first case would still hold in the second, and the
    // button would read "play".
    store().DeleteAll();
    store().SetInt("Coins", c.coins);
    // The garage opens on the car this index names, so no stepping is needed to reach car 2.
    Menu::monstercarindex = 2;
    Load();
    OpenGarage();
    // Having enough coins unlocks nothing by itself; it takes the click.
    ASSERT_EQ(Button(), "unlock");
    Click("PurchaseButton");
    EXPECT_EQ(GameData::IsMonstercarUnlock(2), c.unlocked);
    EXPECT_FALSE(GameData::IsMonstercarUnlock(1));
    EXPECT_EQ(GameData::GetCoins(), c.coins);
    EXPECT_EQ(Text("MonsterCarCoinsText"), std::to_string(c.coins));
    EXPECT_EQ(Button(), c.unlocked ? "play" : "unlock");
  }
}

TEST_F(MonsterCarsTest, PlayStoresCarModeThreeAndTheNumberAndLoadsTheLevel) {
  // Exactly the price of car 3, which two steps from car 1 put on display.
  store().SetInt("Coins", 120000);
  Load();
  OpenGarage();
  Click("NextMonsterCarButton");
  Click("NextMonsterCarButton");
  Call("PlayOnmonstercar");  // still locked: nothing happens
  // HasKey tells a key that was never written from one holding a default value.
  EXPECT_FALSE(store().HasKey("CarMode"));
  EXPECT_FALSE(Obj("LoadingPage").activeSelf());
  Click("PurchaseButton");
  ASSERT_EQ(Button(), "play");
  EXPECT_TRUE(Click("MonsterCarPlayButton"));
  EXPECT_EQ(store().GetInt("CarMode"), 3);
  // For car mode 3 this key holds the monster car's number, here 3 by coincidence the same as the
  // mode.
  EXPECT_EQ(store().GetInt("Vehicle"), 3);
  EXPECT_EQ(GameData::GetMonsterVehicleNo(), 3);
  EXPECT_TRUE(GameData::Mostercarselected);
  EXPECT_FALSE(Obj("PurchaseButton").activeSelf());
  EXPECT_FALSE(Obj("MonsterCarPlayButton").activeSelf());
  EXPECT_TRUE(Obj("LoadingPage").activeSelf());
  // 4.4 s and then 4.6 s lie on either side of the 4.5 s loading time.
  engine.RunFor(4.4);
  EXPECT_EQ(engine.SceneName(), "Menu");
  engine.RunFor(0.2);
  EXPECT_EQ(engine.SceneName(), "InGame");

  // The garage shows the same monster car on the next visit to the menu.
  Load();
  // The level's scene has replaced the menu, so the number has to outlive the Menu object that set
  // it.
  OpenGarage();
  EXPECT_EQ(Displayed(), 3);
}

TEST_F(MonsterCarsTest, TheBackOperationOpensTheVehiclePageTwice) {
  Load();
  OpenGarage();
  ASSERT_TRUE(Click("MonsterCarsBackButton"));
  EXPECT_TRUE(Obj("FadeScreen").activeSelf());
  EXPECT_FALSE(Obj("PurchaseButton").activeSelf());
  engine.RunFor(0.45);
  EXPECT_FALSE(Obj("MonsterGarageCamera").activeSelf());
  EXPECT_EQ(menu().currentPage, "MonstercarSelection");
  engine.RunFor(0.05);  // the timed call at 0.465 s
  EXPECT_EQ(menu().currentPage, "PlayerSelection");
  EXPECT_EQ(CamIndex(), 1);
  EXPECT_TRUE(Obj("FadeScreen").activeSelf());
  // Both openings write the same page name, so the second would go unnoticed. This marker makes it
  // visible: only another opening can turn it back into "PlayerSelection".
  menu().currentPage = "Opened once";
  // The clock goes from 0.5 s to 0.65 s, past the second opening at 0.6 s, and the fade screen
  // goes in the same span.
  engine.RunFor(0.15);  // the closing routine's own opening at 0.6 s
  EXPECT_EQ(menu().currentPage, "PlayerSelection");
  EXPECT_EQ(CamIndex(), 1);
  EXPECT_FALSE(Obj("FadeScreen").activeSelf());
  engine.RunFor(1);
  EXPECT_TRUE(Shown("PlayerSelectionTopBar"));
  EXPECT_FALSE(Obj("MonsterCarsPage").activeSelf() && Shown("MonsterCarsPanel"));
}

TEST_F(MonsterCarsTest, ClosingWhileTheGarageOpensLeavesTheVehiclePage) {
  Load();
  GoTo("PlayerSelection");
  ASSERT_TRUE(Click("MonsterCarsButton"));
  // At 0.2 s the garage camera is not on yet, so the opening still has steps ahead of it when the
  // closing starts.
  engine.RunFor(0.2);
  Call("HandleBackEvent");
  // Two seconds cover the rest of both sequences, so what follows is the final state: no late step
  // of the opening may bring the garage back.
  engine.RunFor(2);
  EXPECT_EQ(menu().currentPage, "PlayerSelection");
  EXPECT_FALSE(Obj("MonsterGarageCamera").activeSelf());
  EXPECT_FALSE(Obj("FadeScreen").activeSelf());
  EXPECT_FALSE(Shown("MonsterCarsPanel"));
  EXPECT_TRUE(Shown("PlayerSelectionTopBar"));
}

}  // namespace

}  // namespace curbside
