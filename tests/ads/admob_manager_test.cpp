/*
 * Runs the ad manager against a simulated network on a virtual clock and checks what it requests,
 * shows and logs. A test moves time on with RunFrames, RunFor or RunUntil, calls the manager or
 * the AdsIAPBridge statics, then reads the manager's flags, the network's overlay and load counts,
 * and whole log lines. Load answers take simulated time, so an ad can be shown only after the
 * clock has passed its delay. Log counts build up from the fixture's SetUp unless a test clears
 * the log itself.
 */
#include "ads/admob_manager.h"

#include "tests/ads/ads_fixture.h"

namespace curbside {

namespace ads_test {
namespace {

using cb::ads::AdFormat;

class AdmobManagerTest : public AdsTest {};

TEST_F(AdmobManagerTest, StartRequestsEachFullScreenFormatOnceWithTheControllersUnits) {
  // One frame is enough to send the requests but too short for an answer, so both loading flags
  // can be seen set before the full second below clears them.
  engine.RunFrames(1);
  EXPECT_EQ(AdmobManager::instance.get(), manager);
  EXPECT_TRUE(manager->isInterstitialLoading);
  EXPECT_TRUE(manager->isRewardLoading);
  EXPECT_EQ(manager->interstitial->adUnitId(), controller->adMobInterstitialId);
  EXPECT_EQ(manager->rewardedAd->adUnitId(), controller->adMobRewardId);
  EXPECT_EQ(Count("App open ad requested"), 1);
  engine.RunFor(1);
  EXPECT_FALSE(manager->isInterstitialLoading);
  EXPECT_FALSE(manager->isRewardLoading);
  ASSERT_TRUE(manager->ad);
  EXPECT_EQ(manager->ad->adUnitId(), controller->appOpenId);
  EXPECT_EQ(Count("HandleAdLoaded event received"), 1);
  EXPECT_EQ(Count("HandleRewardedAdLoaded event received"), 1);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
    EXPECT_EQ(net.LoadsRequested(f), 1);
}

TEST_F(AdmobManagerTest, InterstitialIntervalRunsFromTheLastAttempt) {
  controller->adTime = 30;
  // Game time of each attempt, and whether it gets past the interval.
  const struct {
    double at;
    bool passes;
  } attempts[] = {{20, false}, {31, true}, {60.5, false}, {61.5, true}};
  // The interval first counts from 0: 20 is under 30 and is refused, 31 passes. From 31 on, 60.5
  // is 29.5 s later and is refused, 61.5 is 30.5 s later and passes. Had the refusal at 20 moved
  // the start, 31 would have been refused too.
  float last = 0;
  for (const auto& a : attempts) {
    RunUntil(a.at);
    manager->ShowInterstitial();
    SCOPED_TRACE(a.at);
    EXPECT_EQ(Showing(AdFormat::Interstitial), a.passes);
    if (a.passes) {
      EXPECT_NEAR(manager->previousShowTime, a.at, 0.02);
      EXPECT_EQ(Count("previousShowTime" + cb::Value(manager->previousShowTime).ToString()), 1);
      last = manager->previousShowTime;
      EXPECT_TRUE(manager->isInterstitialIsShowing);
      // The overlay has to go before the next attempt, or Showing would still be true for an
      // attempt that was refused.
      net.CloseFullScreen();
    } else {
      EXPECT_EQ(manager->previousShowTime, last) << "a dropped attempt does not move the interval";
    }
  }
  engine.RunFrames(1);
  EXPECT_EQ(Count("HandleAdClosed event received"), 2);
  EXPECT_EQ(Count("HandleAdOpened event received"), 2);
}

TEST_F(AdmobManagerTest, AnAttemptExactlyAtTheIntervalsEndIsRefusedAndOneFrameLaterPasses) {
  // The time of the last attempt is kept as a float, the frame's time is finer: neither a second
  // attempt in the same frame nor one exactly adTime later may pass; the next frame's does.
  for (int adTime : {0, 1, 30}) {
    SCOPED_TRACE(adTime);
    controller->adTime = adTime;
    // Waits 1.1 s beyond the interval, so the attempt of the previous round cannot refuse this
    // first one.
    engine.RunFor(adTime + 1.1);
    manager->ShowInterstitial();
    const float at = manager->previousShowTime;
    ASSERT_NEAR(at, engine.time().time, 1e-3) << "the first attempt passes";
    net.CloseFullScreen();
    // With adTime 0 this is the hardest case: if the stored float was rounded down, the finer
    // frame time is already a hair past it, and a plain comparison of the two would let the second
    // attempt through.
    manager->ShowInterstitial();
    EXPECT_EQ(manager->previousShowTime, at) << "a second attempt in the same frame";
    EXPECT_EQ(Count("previousShowTime" + cb::Value(at).ToString()), 1);
    engine.RunFrames(1);  // the first frame after the ad's hold carries no game time
    // Sixty frames make one second of game time, so adTime 30 runs 1800 frames and lands exactly
    // on the interval's end, while adTime 0 runs none.
    engine.RunFrames(60 * adTime);
    manager->ShowInterstitial();
    EXPECT_EQ(manager->previousShowTime, at) << "exactly adTime later";
    engine.RunFrames(1);
    manager->ShowInterstitial();
    EXPECT_GT(manager->previousShowTime, at) << "one frame later";
    net.CloseFullScreen();
  }
}

TEST_F(AdmobManagerTest, InterstitialAskedForWhileLoadingOnlyRequests) {
  // The delay is set before the first frame, so the start-up requests already take 5 s and are
  // still open when the interstitial is asked for.
  net.SetDelay(5);
  engine.RunFrames(2);
  manager->ShowInterstitial();
  EXPECT_FALSE(Showing(AdFormat::Interstitial));
  EXPECT_FALSE(manager->isInterstitialIsShowing);
  EXPECT_EQ(net.LoadsRequested(AdFormat::Interstitial), 1) << "a request is already in flight";
}

TEST_F(AdmobManagerTest, NoSecondRewardedRequestWhileOneIsLoading) {
  net.SetDelay(5);
  engine.RunFor(1);
  AdsIAPBridge::ShowRewardVideo(7);
  AdsIAPBridge::ShowRewardVideo(7);
  // The reward type is stored even though no video could be shown yet.
  EXPECT_EQ(AdsIAPBridge::rewardType, 7);
  EXPECT_EQ(net.LoadsRequested(AdFormat::Rewarded), 1);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(manager->isRewardShowing);
  // Six seconds have now passed in all, beyond the 5 s delay, so the start-up request has been
  // answered.
  engine.RunFor(5);
  manager->ShowRewardedVideo();
  EXPECT_TRUE(Showing(AdFormat::Rewarded));
  EXPECT_TRUE(manager->isRewardShowing);
}

TEST_F(AdmobManagerTest, RewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
  const struct {
    const char* name;
    double watch;
    bool earn;
    int granted;
  } cases[] = {
      {"closed after 3 s", 3, false, 0},
      {"watched to the end", 1, true, 1},
      {"closed after the countdown", 5.5, false, 1},
  };
  RunUntil(3);  // in the menu: the reward goes to Menu.OnCallBackVideo
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cb::log::Clear();
    Menu::videosWatched = 0;
    AdsIAPBridge::ShowRewardVideo(1);
    ASSERT_TRUE(Showing(AdFormat::Rewarded));
    engine.RunFor(c.watch);
    EXPECT_TRUE(c.earn ? net.EarnReward() : net.CloseFullScreen());
    // Eight seconds cover the flag's reset, the new request and its answer, so the next case
    // starts with a loaded video.
    engine.RunFor(8);
    EXPECT_EQ(Menu::videosWatched, c.granted);
    EXPECT_EQ(Count("HandleRewardedAdRewarded event received for 10 Reward"), c.granted);
    EXPECT_EQ(Count("HandleRewardedAdClosed event received"), 1);
    EXPECT_FALSE(manager->isRewardShowing) << "cleared a second after the close";
    EXPECT_TRUE(manager->rewardedAd->IsLoaded()) << "a new video is requested two seconds after the close";
  }
}

TEST_F(AdmobManagerTest, AppOpenAdRefusedWithinASecondOfAFullScreenCloseAndShownAfter) {
  const struct {
    AdFormat format;
    const char* flagLine;  // the showing flag of that format, still set
  } cases[] = {
      {AdFormat::Interstitial, "*** isInterstitialIsShowing on app open ad True"},
      {AdFormat::Rewarded, "*** isRewardShowing on app open ad True"},
  };
  RunUntil(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(cb::ads::FormatName(c.format));
    cb::log::Clear();
    if (c.format == AdFormat::Interstitial)
      manager->ShowInterstitial();
    else
      manager->ShowRewardedVideo();
    ASSERT_TRUE(Showing(c.format));
    Resume();  // while the ad is on screen
    EXPECT_EQ(Count("@@@Showing app open ad"), 0);
    net.CloseFullScreen();
    engine.RunFor(0.5);
    Resume();
    // One line comes from the return while the ad was up, the other from the return 0.5 s after
    // its close. The ad was available both times, so the flag is what refused it.
    EXPECT_EQ(Count(c.flagLine), 2);
    EXPECT_EQ(Count("*** 1 IsAdAvailable True"), 2);
    EXPECT_EQ(Count("@@@Showing app open ad"), 0);
    EXPECT_EQ(Overlay(), nullptr);
    // Now 1.1 s after the close, past the second for which the flag stays set.
    engine.RunFor(0.6);
    Resume();
    EXPECT_EQ(Count("@@@Showing app open ad"), 1);
    EXPECT_TRUE(Showing(AdFormat::AppOpen));
    net.CloseFullScreen();
    engine.RunFor(3);  // the next app-open ad is requested and loaded
    ASSERT_TRUE(manager->ad);
  }
}

TEST_F(AdmobManagerTest, DismissedAppOpenAdSetsTheTimeScaleBackToOne) {
  RunUntil(1);
  // Starting from 0 makes the later check for 1 mean something, and stops game time, so the
  // showing ad is followed by frames until its close.
  engine.SetTimeScale(0);  // the pause page is up
  Resume();
  ASSERT_TRUE(Showing(AdFormat::AppOpen));
  EXPECT_EQ(Count("On Application Pause False"), 1);
  engine.RunFrames(1);
  EXPECT_TRUE(manager->isShowingAd);
  EXPECT_EQ(Count("Displayed app open ad"), 1);
  EXPECT_EQ(Count("Recorded ad impression"), 1);
  EXPECT_EQ(Count("Received paid event. (currency: USD, value: 2500"), 1);
  Resume();  // never a second one over the first
  EXPECT_EQ(Count("*** 2 isShowingAd True"), 1);
  EXPECT_EQ(Count("@@@Showing app open ad"), 1);
  net.CloseFullScreen();
  engine.RunFrames(1);
  EXPECT_EQ(engine.time().timeScale, 1.f);
  EXPECT_EQ(Count("Closed app open ad"), 1);
  EXPECT_FALSE(manager->ad);
  EXPECT_FALSE(manager->isShowingAd);
  // The second request joins the one from start-up, and 1.6 s is also long enough for its answer.
  engine.RunFor(1.6);
  EXPECT_EQ(Count("App open ad requested"), 2);
  EXPECT_TRUE(manager->ad);
}

TEST_F(AdmobManagerTest, BannersAreMadeOnFirstShowAndTheMediumOneUsesTheBannerUnit) {
  engine.RunFrames(1);
  AdsIAPBridge::HideBanner();  // nothing made yet: nothing to hide
  EXPECT_FALSE(manager->bannerView);
  AdsIAPBridge::ShowBanner();
  AdsIAPBridge::ShowMediumBanner();
  ASSERT_TRUE(manager->bannerView && manager->adMediumBanner);
  EXPECT_EQ(manager->adMediumBanner->adUnitId(), controller->adMobBannerId);
  engine.RunFor(1);
  auto banners = net.Banners();
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0].size, cb::ads::AdSize::Banner);
  EXPECT_EQ(banners[0].position, cb::ads::AdPosition::Top);
  EXPECT_EQ(banners[1].size, cb::ads::AdSize::MediumRectangle);
  EXPECT_EQ(banners[1].position, cb::ads::AdPosition::BottomLeft);
  EXPECT_TRUE(banners[0].visible && banners[1].visible);
  AdsIAPBridge::HideBanner();
  AdsIAPBridge::HideMediumBanner();
  // Asks the network again, because `banners` is a copy taken before the two were hidden.
  EXPECT_FALSE(net.Banners()[0].visible || net.Banners()[1].visible);
  AdsIAPBridge::ShowBanner();
  EXPECT_TRUE(net.Banners()[0].visible);
  EXPECT_EQ(net.LoadsRequested(AdFormat::Banner), 2) << "shown again, never reloaded";
}

class AdmobManagerNoFillTest : public AdsTest {
 protected:
  // The behaviour goes in through the constructor because the base builds the network's
  // configuration from it there.
  AdmobManagerNoFillTest() : AdsTest(cb::ads::Behaviour::NoFill) {}
};

TEST_F(AdmobManagerNoFillTest, FailedLoadsAreLoggedWithTheErrorAndRetried) {
  // Stops just before the next events at 3 s. The interstitial fails at 0.5 s, is asked for again
  // at 1.5 s and fails at 2 s: two failures, two requests. The rewarded video fails at 0.5 s and
  // is asked for again at 2.5 s, with that answer still due: one failure, two requests.
  engine.RunFor(2.9);
  EXPECT_EQ(Count("HandleFailedToReceiveAd event received with message: Code: 3, Message: No fill., "
                  "Domain: cb.ads.simulated"),
            2);
  EXPECT_EQ(Count("HandleOnAdFailedToLoad event received with message: No fill."), 1);
  EXPECT_EQ(Count("Failed to load the ad. (reason: No fill.)"), 1);
  EXPECT_EQ(net.LoadsRequested(AdFormat::Interstitial), 2) << "1 s after the failure at 0.5 s";
  EXPECT_EQ(net.LoadsRequested(AdFormat::Rewarded), 2) << "2 s after the failure at 0.5 s";
  engine.RunFor(10);
  EXPECT_EQ(net.LoadsRequested(AdFormat::AppOpen), 1) << "a failed app-open load is not retried";
  manager->ShowRewardedVideo();
  EXPECT_EQ(Overlay(), nullptr);
}

}  // namespace
}  // namespace ads_test

}  // namespace curbside
