// The menu's buttons that do more than their operations: SHARE, TOP, PRIVACY and TERMS, a
// price the player cannot pay, the vehicle page's card, and the screen held upright.
#include "menu_fixture.h"

#include "menu/price_tag.h"
#include "menu/share_button.h"
#include "menu/text_page.h"
#include "menu/vehicle_info.h"
#include "platform/input/clipboard.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "scenes/game_cars.h"

namespace curbside {

namespace {

class MenuExtrasTest : public MenuFixture {
 protected:
  // A failed assertion here keeps the test body from running, so no test goes on without the car
  // data.
  void SetUp() override {
    MenuFixture::SetUp();
    std::string error;
    ASSERT_TRUE(curbside::LoadGameCars(error)) << error;  // the vehicle page reads the car data
  }
  std::string TextOf(const std::string& name) const { return Obj(name).GetComponent<cb::Text>()->text; }
};

TEST_F(MenuExtrasTest, ShareCopiesTheTotalAndSaysSoOnTheButtonForASecond) {
  // An unusual total, so that finding it in the copied text shows that the stored score was used.
  store().SetInt("TotalScore", 4321);
  Load();
  engine.RunFor(1);
  ASSERT_TRUE(Click("ShareButton"));
  EXPECT_NE(cb::Clipboard::LastText().find("4321"), std::string::npos) << cb::Clipboard::LastText();
  EXPECT_EQ(TextOf("ShareButtonCaption"), "COPIED");
  Click("ShareButton");  // again while it shows: the word comes back all the same
  engine.RunFor(0.5);
  EXPECT_EQ(TextOf("ShareButtonCaption"), "COPIED");
  // Now 1.2 seconds after the second tap, past the second for which the word stays. A caption
  // saved at that second tap would have come back as COPIED.
  engine.RunFor(0.7);
  EXPECT_EQ(TextOf("ShareButtonCaption"), "SHARE");
  EXPECT_FALSE(ErrorLogged());
}

TEST_F(MenuExtrasTest, TopListsEveryLevelsBestAndStarsTheTotalAndMarksTheCurrentLevel) {
  // Raw keys, spelled as the game reads them: Off in the first, Of in the next two. Evening out
  // the spelling would lose the 1200 expected below.
  store().SetInt("LevelBest3OffMode1", 1200);
  store().SetInt("CurrentLevelStar3OfMode1", 2);
  store().SetString("IsLevelUnlock3OfMode1", "true");
  store().SetInt("TotalScore", 2160);
  store().SetInt("Level", 3);
  Load();
  engine.RunFor(1);
  ASSERT_TRUE(Click("LeaderBoardButton"));
  EXPECT_TRUE(Obj("RecordsPage").activeInHierarchy());
  EXPECT_EQ(TextOf("Record3Level"), "Level 3");
  EXPECT_EQ(TextOf("Record3Best"), "1200");
  EXPECT_EQ(TextOf("Record3Stars"), "2/3");
  EXPECT_EQ(Obj("Record3Star").GetComponent<cb::Image>()->color.a, 1.f) << "a level with stars shows its star";
  EXPECT_LT(Obj("Record4Star").GetComponent<cb::Image>()->color.a, 0.5f) << "one without shows it faint";
  EXPECT_EQ(TextOf("Record4Best"), "-") << "a locked level has no best";
  EXPECT_EQ(TextOf("RecordsTotal"), "TOTAL 2160");
  // Goes through all 20 rows, so that a mark left on a second level would be found as well.
  for (int level = 1; level <= 20; ++level)
    EXPECT_EQ(Obj("Record" + std::to_string(level) + "Current").activeSelf(), level == 3) << level;
  ASSERT_TRUE(Click("RecordsCloseButton"));
  EXPECT_FALSE(Obj("RecordsPage").activeInHierarchy());
}

TEST_F(MenuExtrasTest, PrivacyAndTermsOpenTheirTextAndRateAndMoreAreNotShown) {
  Load();
  GoTo("Settings");
  ASSERT_TRUE(Click("PrivacyPolicyButton"));
  EXPECT_TRUE(Obj("TextPage").activeInHierarchy());
  EXPECT_EQ(TextOf("TextPageTitle"), "PRIVACY");
  EXPECT_EQ(TextOf("TextPageBody"), TextPage::PrivacyText());
  ASSERT_TRUE(Click("TextPageCloseButton"));
  // Both buttons open the same page object, so the title is read again to see that the new text
  // replaced the old.
  ASSERT_TRUE(Click("TermsOfUseButton"));
  EXPECT_EQ(TextOf("TextPageTitle"), "TERMS OF USE");
  EXPECT_FALSE(Obj("RateButton").activeSelf());
  EXPECT_FALSE(Obj("MoreGamesButton").activeSelf());
  EXPECT_FALSE(GameData::IsRateShow()) << "nothing marked the tutorial as seen";
}

TEST_F(MenuExtrasTest, APriceShortOfTheCoinsIsRedAndDimmedButStillTappable) {
  store().SetInt("Coins", 2000);
  Load();
  GoTo("PlayerSelection");
  Click("NextPlayerButton");  // vehicle 2: 2000, just enough
  // Lets the tag catch up with the new vehicle before its state and colours are read.
  engine.RunFrames(2);
  auto* tag = Obj("BuyButton").GetComponent<PriceTag>();
  ASSERT_NE(tag, nullptr);
  // The colours of the affordable price are kept, so that the later checks compare against them
  // and do not depend on the exact shades.
  const cb::Color paid = Obj("PriceText").GetComponent<cb::Text>()->color;
  const cb::Color face = Obj("BuyButton").GetComponent<cb::Image>()->color;
  EXPECT_TRUE(tag->Affordable());
  Click("NextPlayerButton");  // vehicle 3: 4000
  engine.RunFrames(2);
  // Vehicle 3 costs 4000 against the 2000 coins stored, while vehicle 2 at exactly 2000 counted as
  // affordable: equal is enough.
  EXPECT_FALSE(tag->Affordable());
  const cb::Color shortText = Obj("PriceText").GetComponent<cb::Text>()->color;
  EXPECT_GT(shortText.r, 0.8f);
  EXPECT_LT(shortText.g, 0.4f);
  EXPECT_NE(shortText, paid);
  EXPECT_LT(Obj("BuyButton").GetComponent<cb::Image>()->color.g, face.g);
  // The tap is accepted but buys nothing: the coins stay at 2000 and vehicle 3 stays locked.
  EXPECT_TRUE(Click("BuyButton")) << "still answers a tap";
  EXPECT_EQ(GameData::GetCoins(), 2000);
  EXPECT_FALSE(GameData::IsVehicleUnlock(3, 1));
}

TEST_F(MenuExtrasTest, TheVehiclePageNamesTheCarOnShowWithItsThreeBars) {
  Load();
  GoTo("PlayerSelection");
  engine.RunFrames(2);
  auto* info = engine.FindObjectOfType<VehicleInfo>();
  ASSERT_NE(info, nullptr);
  const VehicleInfo::Car* car = info->Shown();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->number, 1);
  EXPECT_FALSE(car->name.empty());
  EXPECT_EQ(TextOf("VehicleName"), car->name);
  for (const char* bar : {"VehicleSpeedBar", "VehicleAccelerationBar", "VehicleHandlingBar"}) {
    // The fill is a share of the whole bar, so it has to lie above 0 and may reach 1.
    const float fill = Obj(bar).GetComponent<cb::Image>()->fillAmount;
    EXPECT_GT(fill, 0.f) << bar;
    EXPECT_LE(fill, 1.f) << bar;
  }
  Click("NextPlayerButton");
  engine.RunFrames(2);
  // Asked for again instead of using car, which was fetched while vehicle 1 was on show.
  EXPECT_EQ(info->Shown()->number, 2);
  EXPECT_EQ(TextOf("VehicleName"), info->Shown()->name);
}

TEST_F(MenuExtrasTest, HeldUprightTheMenuAsksToTurnThePhoneAndStandsStillUntilItIsWide) {
  Load();
  engine.RunFor(1);
  EXPECT_FALSE(Obj("PortraitScreen").activeSelf());
  // Taller than wide, which brings up the notice. Frames still run at a time scale of 0, so the
  // wide size set later is noticed and the scale goes back to 1.
  input.SetScreenSize({720.f, 1280.f});
  engine.RunFrames(2);
  EXPECT_TRUE(Obj("PortraitScreen").activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0.f);
  input.SetScreenSize({2400.f, 1080.f});
  engine.RunFrames(2);
  EXPECT_FALSE(Obj("PortraitScreen").activeSelf());
  EXPECT_EQ(engine.time().timeScale, 1.f);
}

}  // namespace

}  // namespace curbside
