// What the menu grants for rewarded videos: the level and vehicle unlock runs,
// the coins video on the simulated network, a video closed early, the rate
// pop-up and the channel reward.
#include "ads/ad_controller.h"
#include "ads/admob_manager.h"
#include "ads/ads_iap_bridge.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "tests/menu/menu_fixture.h"

namespace curbside {

namespace {

class MenuRewardsTest : public MenuFixture {
 protected:
  std::string Text(const std::string& name) const { return Obj(name).GetComponent<cb::Text>()->text; }
  float PopUpScale() const { return Obj("PopUp").transform().localScale().x; }
  /// The ads facade hands the menu an earned reward; returns the reward code asked for 0.5 s later (0: none).
  int EarnAndSeeNextRequest() {
    AdsIAPBridge::CallBackVideoWatched();
    AdsIAPBridge::rewardType = 0;
    engine.RunFor(0.45);
    EXPECT_EQ(AdsIAPBridge::rewardType, 0) << "asked for too early";
    engine.RunFor(0.1);
    return AdsIAPBridge::rewardType;
  }
};

// The persistent advertising object of the start-up scene, on a simulated
// network that fills every request.
class MenuRewardsOnNetworkTest : public MenuRewardsTest {
 protected:
  void SetUp() override {
    MenuRewardsTest::SetUp();
    cb::GameObject* ads = engine.CreateObject("AdController");
    ads->AddComponent<AdController>();
    ads->AddComponent<AdsIAPBridge>();
    ads->AddComponent<AdmobManager>();
    engine.DontDestroyOnLoad(ads);
  }
  /// The start-up object loads the menu 2 s in; then the shop, and the coins video asked for.
  void AskForCoins() {
    engine.RunFor(2.5);
    ASSERT_TRUE(Menu::instance.get());
    ASSERT_EQ(menu().currentPage, "Menu");
    Call("OnShop");
    engine.RunFor(1);
    ASSERT_EQ(menu().currentPage, "Shop");
    ASSERT_TRUE(Obj("WatchForCoinsButton").activeInHierarchy());
    ASSERT_TRUE(Click("WatchForCoinsButton"));
    ASSERT_TRUE(net.Overlay() && net.Overlay()->format == cb::ads::AdFormat::Rewarded);
    EXPECT_EQ(AdsIAPBridge::rewardType, 3);
  }
  cb::ads::SimulatedNetwork net{engine, cb::ads::ConfigFor(cb::ads::Behaviour::Fill)};
};

TEST_F(MenuRewardsTest, LevelTwoUnlocksAfterTwoVideos) {
  Load();
  GoTo("LevelSelection");
  ASSERT_TRUE(Click("LevelButton2"));
  ASSERT_EQ(menu().valReward, 1);

  EXPECT_EQ(EarnAndSeeNextRequest(), 1);
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Level"), 1);
  EXPECT_EQ(Text("Level2Watch"), "Watch 2X");
  EXPECT_FALSE(GameData::IsLevelUnlock(2, 1));
  EXPECT_EQ(PopUpScale(), 0.f);

  EXPECT_EQ(EarnAndSeeNextRequest(), 0) << "the run ends with the unlock";
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Level"), 2);
  EXPECT_TRUE(GameData::IsLevelUnlock(2, 1));
  EXPECT_TRUE(Obj("Level2Unlock").activeSelf());
  EXPECT_EQ(Text("PopUpMiddle"), "You just unlock a new Level");
  EXPECT_EQ(menu().watchCount, 2);
  EXPECT_EQ(menu().valReward, 1) << "the pending reward keeps its values after the unlock";
  EXPECT_EQ(menu().rewardFor, "Level");

  // A further reward without a new request is the same level's again.
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Level"), 3);
  EXPECT_EQ(menu().watchCount, 3);
  EXPECT_TRUE(GameData::IsLevelUnlock(2, 1));
}

TEST_F(MenuRewardsTest, VideosForOneLevelDoNotPayTowardsTheNext) {
  Load();
  GoTo("LevelSelection");
  Click("LevelButton2");
  AdsIAPBridge::CallBackVideoWatched();
  AdsIAPBridge::CallBackVideoWatched();
  ASSERT_TRUE(GameData::IsLevelUnlock(2, 1));
  Click("LevelButton3");  // 3 videos, two already earned in this visit for level 2
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_FALSE(GameData::IsLevelUnlock(3, 1));
  AdsIAPBridge::CallBackVideoWatched();
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_TRUE(GameData::IsLevelUnlock(3, 1));
  EXPECT_EQ(GameData::AlreadyWatchVideo(3, "Level"), 3);
}

TEST_F(MenuRewardsTest, VehicleTwoUnlocksAfterSixVideosAndKeepsFiveStored) {
  Load();
  GoTo("PlayerSelection");
  Click("NextPlayerButton");
  ASSERT_EQ(menu().indexRallycar, 2);
  Click("WatchToUnlockButton");
  engine.RunFor(1);
  ASSERT_TRUE(Click("VideoPopUpOkButton"));
  ASSERT_EQ(menu().valReward, 2);
  engine.RunFor(0.5);
  EXPECT_EQ(PopUpScale(), 1.f) << "the waiting message";

  for (int v = 1; v <= 5; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(EarnAndSeeNextRequest(), 2);
    EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Car"), v);
    EXPECT_EQ(Text("WatchToUnlockCarNText"), std::to_string(6 - v) + "X");
    EXPECT_FALSE(GameData::IsVehicleUnlock(2, 1));
  }
  EXPECT_EQ(EarnAndSeeNextRequest(), 0);
  engine.RunFor(1);
  EXPECT_TRUE(GameData::IsVehicleUnlock(2, 1));
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Car"), 5);
  EXPECT_EQ(Text("WatchToUnlockCarNText"), "1X");
  EXPECT_EQ(Text("PopUpMiddle"), "You just unlock a new Cars");
  EXPECT_TRUE(Obj("PopUpYesNoGroup").activeSelf());
  EXPECT_EQ(Obj("VideoPopUp").transform().localScale().x, 0.f);
  EXPECT_TRUE(Shown("UnlockPanel"));
  EXPECT_EQ(menu().watchCount, 0);
  EXPECT_EQ(menu().valReward, 0);
  EXPECT_EQ(menu().rewardFor, "");
}

TEST_F(MenuRewardsTest, AVehicleRunGoesOnFromItsStoredCountWhateverWasEarnedBefore) {
  GameData::SetAlreadyWatchVideo(2, 4, "Car");  // 6 required, 4 earned in an earlier visit
  Load();
  GoTo("LevelSelection");
  Click("LevelButton2");
  AdsIAPBridge::CallBackVideoWatched();
  AdsIAPBridge::CallBackVideoWatched();
  ASSERT_TRUE(GameData::IsLevelUnlock(2, 1));
  Click("LevelButton1");
  engine.RunFor(1);
  Click("NextPlayerButton");
  Call("OnWatchToUnlockCar");
  EXPECT_EQ(Text("WatchToUnlockCarNText"), "2X");
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_FALSE(GameData::IsVehicleUnlock(2, 1)) << "the level's videos do not count for the vehicle";
  EXPECT_EQ(Text("WatchToUnlockCarNText"), "1X");
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_TRUE(GameData::IsVehicleUnlock(2, 1));
}

TEST_F(MenuRewardsTest, NothingPendingGrantsNothing) {
  store().SetInt("Coins", 100);
  Load();
  for (const char* op : {"OnCallBackVideo", "OnCallBackVideo2"}) Call(op);
  engine.RunFor(2);
  EXPECT_EQ(GameData::GetCoins(), 100);
  EXPECT_EQ(menu().watchCount, 0);
  EXPECT_EQ(GameData::AlreadyWatchVideo(0, "Level"), 0);
}

TEST_F(MenuRewardsOnNetworkTest, ACoinsVideoPaysFiveHundredOnceTheVideoIsWatched) {
  store().SetInt("Coins", 250);
  AskForCoins();
  EXPECT_TRUE(net.EarnReward());  // the reward comes once the video's countdown is over
  for (int f = 0; f < 600 && GameData::GetCoins() == 250; ++f) engine.RunFrames(1);
  EXPECT_EQ(GameData::GetCoins(), 750);
  EXPECT_EQ(Text("CoinsText"), "250");
  engine.RunFor(0.85);
  for (const char* label : {"CoinsText", "LevelSelCoinsText", "MonsterCarCoinsText"}) EXPECT_EQ(Text(label), "750");
  // Still pending: a further earned reward without a new request pays 500 again.
  EXPECT_EQ(menu().valReward, 3);
  EXPECT_EQ(menu().rewardFor, "Coins");
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_EQ(GameData::GetCoins(), 1250);
}

TEST_F(MenuRewardsOnNetworkTest, AVideoClosedEarlyGrantsNothing) {
  store().SetInt("Coins", 250);
  AskForCoins();
  engine.RunFor(3);
  EXPECT_TRUE(net.CloseFullScreen());
  engine.RunFor(5);
  EXPECT_EQ(GameData::GetCoins(), 250);
  EXPECT_EQ(menu().valReward, 3) << "still pending: the player may ask again";

  // The same for a level: nothing stored, nothing unlocked, no further video asked for.
  Call("HandleBackEvent");
  engine.RunFor(1);
  Call("OnPlayAtMenu");
  engine.RunFor(1);
  ASSERT_TRUE(Click("LevelButton2"));
  ASSERT_TRUE(net.Overlay());
  EXPECT_TRUE(net.CloseFullScreen());
  engine.RunFor(5);
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Level"), 0);
  EXPECT_FALSE(GameData::IsLevelUnlock(2, 1));
  EXPECT_EQ(menu().watchCount, 0);
  EXPECT_EQ(net.Overlay(), nullptr);
}

TEST_F(MenuRewardsOnNetworkTest, ALevelUnlocksAfterTwoWatchedVideosAcrossTwoClicks) {
  engine.RunFor(2.5);
  ASSERT_TRUE(Menu::instance.get());
  GoTo("LevelSelection");
  ASSERT_TRUE(Click("LevelButton2"));
  ASSERT_TRUE(net.EarnReward());
  engine.RunFor(8);
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Level"), 1);
  // The run's next request comes while the network still loads the next video: nothing is shown,
  // and the player clicks the level again once it is there.
  EXPECT_EQ(net.Overlay(), nullptr);
  ASSERT_TRUE(Click("LevelButton2"));
  ASSERT_TRUE(net.EarnReward());
  engine.RunFor(8);
  EXPECT_TRUE(GameData::IsLevelUnlock(2, 1));
  EXPECT_EQ(GameData::AlreadyWatchVideo(2, "Level"), 2);
}

TEST_F(MenuRewardsTest, TheGrantByNameFollowsRewardFor) {
  store().SetInt("Coins", 0);
  Load();
  menu().valReward = 0;
  menu().rewardFor = "Coins";
  Call("OnCallBackVideo2");
  EXPECT_EQ(GameData::GetCoins(), 500);
  menu().levelToUnlock = 4;
  menu().rewardFor = "Level";
  Call("OnCallBackVideo2");
  EXPECT_EQ(GameData::AlreadyWatchVideo(4, "Level"), 1);
}

TEST_F(MenuRewardsTest, RatingLightsTheChosenStarsStoresTheFlagAndCloses) {
  Load();
  engine.RunFor(1);
  ASSERT_FALSE(GameData::IsRateShow());
  // RATE is not on the menu (the answer would mark the car-controls tutorial as seen before
  // the first level); the pop-up opens by its operation.
  EXPECT_FALSE(Obj("RateButton").activeInHierarchy());
  Call("ErrorLoadingRate");
  engine.RunFor(0.3);
  EXPECT_EQ(Obj("RatePopUp").transform().localScale(), cb::Vec3(1.f));
  ASSERT_TRUE(Click("RateStarButton3"));
  engine.RunFor(0.3);
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(Obj("RateStar" + std::to_string(s)).activeSelf(), s <= 3) << s;
  EXPECT_EQ(Obj("RatePopUp").transform().localScale(), cb::Vec3(0.f));
  EXPECT_TRUE(GameData::IsRateShow());

  store().DeleteAll();
  Call("ErrorLoadingRate");
  engine.RunFor(0.3);
  ASSERT_TRUE(Click("RateCloseButton"));
  engine.RunFor(0.3);
  EXPECT_EQ(Obj("RatePopUp").transform().localScale(), cb::Vec3(0.f));
  EXPECT_TRUE(GameData::IsRateShow());
}

TEST_F(MenuRewardsTest, TheChannelRewardPaysAThousandWithAnOkMessage) {
  store().SetInt("Coins", 5);
  Load();
  Call("CallBackOnYouTubeSubscripe");
  EXPECT_EQ(GameData::GetCoins(), 1005);
  EXPECT_TRUE(Obj("PopUpOkGroup").activeSelf());
  EXPECT_FALSE(Obj("PopUpYesNoGroup").activeSelf());
  engine.RunFor(0.85);
  EXPECT_EQ(Text("CoinsText"), "1005");
}

TEST_F(MenuRewardsTest, BackFromTheDailyRewardReopensTheCurrentPage) {
  Load();
  GoTo("LevelSelection");
  store().SetInt("Coins", 40);
  Call("OnClaimDailyReward");
  EXPECT_EQ(menu().currentPage, "LevelSelection");
  EXPECT_EQ(Text("LevelSelCoinsText"), "40");
  menu().currentPage = "Shop";
  Call("OnClaimDailyReward");
  EXPECT_EQ(menu().currentPage, "Menu");
}

}  // namespace

}  // namespace curbside
