/*
 * Drives a simulated ad network through the public ad objects and checks which callbacks reach the
 * game, in what order and on which frame. The ad objects are created without being handed the
 * network, while the tests use the network itself to set delay and fill, to act as the player and
 * to look at what is on screen. Answers to a load arrive as the engine is run, so a test asks,
 * runs the clock and then compares. Most of the callbacks write to one shared journal, which lets
 * a whole sequence be checked at once.
 */
#include "platform/ads_sdk/simulated_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_loader.h"
#include "platform/ads_sdk/app_open_ad.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/interstitial_ad.h"
#include "platform/ads_sdk/mobile_ads.h"
#include "platform/ads_sdk/rewarded_ad.h"
#include "platform/core/log.h"

namespace cb::ads {
namespace {

// The callbacks made here capture the fixture and write to its journal, so ads that use them have
// to be gone or silent before the fixture is. In the tests they are locals, which die first.
class SimulatedNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  void TearDown() override { log::SetEcho(true); }

  /// Journal entry "<what>@<frame>" so tests see when, on the virtual clock, an event arrived.
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(engine.time().frameCount)); }
  std::function<void()> Noting(std::string what) {
    return [this, what] { Note(what); };
  }
  // Leaves the loading to the caller, who may first want to change the delay or the behaviour, or
  // to show an ad that was never loaded.
  std::shared_ptr<InterstitialAd> Interstitial(const std::string& name) {
    auto ad = InterstitialAd::Create("unit-" + name);
    ad->onAdLoaded += Noting(name + " loaded");
    ad->onAdFailedToLoad += [this, name](const AdError& e) { Note(name + " failed " + e.GetMessage()); };
    ad->onAdOpening += Noting(name + " opening");
    ad->onAdClosed += Noting(name + " closed");
    ad->onAdFailedToShow += [this, name](const AdError& e) { Note(name + " not shown: " + e.GetMessage()); };
    return ad;
  }
  // Unlike Interstitial, this asks for the load at once, under the settings then in force. The
  // caller still has to run the engine before the ad can be shown.
  std::shared_ptr<RewardedAd> Rewarded() {
    auto ad = RewardedAd::Create("unit-rewarded");
    ad->onAdLoaded += Noting("loaded");
    ad->onAdOpening += Noting("opening");
    ad->onUserEarnedReward +=
        [this](const Reward& r) { Note("reward " + r.type + " " + std::to_string(int(r.amount))); };
    ad->onAdClosed += Noting("closed");
    ad->LoadAd({});
    return ad;
  }
  // Frames are 1/60 s long, so 0.5 s is frame 30 and 5 s is frame 300. Rounding keeps a product
  // just under a whole number from losing a frame.
  static std::uint64_t Frame(double seconds) { return static_cast<std::uint64_t>(std::llround(seconds * 60)); }

  Engine engine;
  // Declared after the engine it is built on, so it is constructed later and destroyed earlier.
  SimulatedNetwork net{engine};
  std::vector<std::string> journal;
};

TEST_F(SimulatedNetworkTest, LoadAnswersArriveAtRequestTimePlusDelayPerBehaviour) {
  struct Case {
    Behaviour behaviour;
    double delay;
    std::string outcome;
  };
  const Case cases[] = {
      {Behaviour::Fill, 0.5, "a loaded"},
      {Behaviour::NoFill, 0.5, "a failed No fill."},
      {Behaviour::Slow, 5.0, "a loaded"},
  };
  for (const Case& c : cases) {
    journal.clear();
    net.SetBehaviour(c.behaviour);
    auto ad = Interstitial("a");
    const std::uint64_t asked = engine.time().frameCount;
    ad->LoadAd({});
    // Stops one frame short of the answer, for example after 29 frames of a 0.5 s delay. The
    // longer run that follows then shows the exact frame and that no second answer comes.
    engine.RunFor(c.delay - 1.0 / 60);
    EXPECT_TRUE(journal.empty()) << "nothing before the delay has passed";
    engine.RunFor(6);
    EXPECT_EQ(journal, std::vector<std::string>{c.outcome + "@" + std::to_string(asked + Frame(c.delay))});
  }
  // Requests are counted, not fills: the NoFill round is one of the three.
  EXPECT_EQ(net.LoadsRequested(AdFormat::Interstitial), 3);
}

TEST_F(SimulatedNetworkTest, DeliveryFollowsDueTimeThenRequestOrderNotThreadTiming) {
  auto slow = Interstitial("slow");
  auto a = Interstitial("a");
  auto b = Interstitial("b");
  auto c = Interstitial("c");
  // A load keeps the delay in force when it was asked for, so the later SetDelay calls don't hurry
  // the slow one.
  net.SetDelay(1.0);
  slow->LoadAd({});
  net.SetDelay(0.5);
  a->LoadAd({});
  net.SetDelay(0.49);  // due before a, in the same frame
  b->LoadAd({});
  c->LoadAd({});
  engine.RunFor(2);
  // 0.49 s is 29.4 frames, so b and c come in at frame 30 along with a. Within that frame the
  // earlier due time goes first, and b precedes c because it was asked for first.
  EXPECT_EQ(journal, (std::vector<std::string>{"b loaded@30", "c loaded@30", "a loaded@30", "slow loaded@60"}));
}

TEST(SimulatedNetworkSeedTest, AShareOfRequestsFailsTheSameWayEveryRun) {
  // One engine at a time: each run makes its own.
  auto run = [](std::uint64_t seed) {
    Engine e;
    SimulatedConfig config;
    config.failShare = 0.5;
    config.seed = seed;
    SimulatedNetwork n(e, config);
    std::string outcomes;
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 64; ++i) {
      ads.push_back(InterstitialAd::Create("unit"));
      // The delay is the same for all the loads and one is asked for per frame, so the letter at
      // position i belongs to request i.
      ads.back()->onAdLoaded += [&outcomes] { outcomes += 'L'; };
      ads.back()->onAdFailedToLoad += [&outcomes](const AdError&) { outcomes += 'F'; };
      ads.back()->LoadAd({});
      e.RunFrames(1);
    }
    e.RunFor(1);
    return outcomes;
  };
  const std::string a = run(7);
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a, run(7));
  const auto failures = std::count(a.begin(), a.end(), 'F');
  // Half of 64 is 32; the wide band around it checks that the share has an effect without tying
  // the test to one exact count.
  EXPECT_GT(failures, 16);
  EXPECT_LT(failures, 48);
  EXPECT_NE(a, run(8));
}

TEST_F(SimulatedNetworkTest, RewardedVideoCountsDownTheSdksClockBeforeTheReward) {
  // How the player leaves the video, and what the game hears.
  struct Case {
    const char* name;
    double watch;  // seconds on screen before the player acts
    bool earn;     // EarnReward (watch to the end) rather than CloseFullScreen
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"closed early", 3, false, {"opening", "closed"}},
      {"watched to the end", 1, true, {"opening", "reward Reward 10", "closed"}},
      {"closed after the reward", 6, false, {"opening", "reward Reward 10", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = Rewarded();
    engine.RunFor(1);
    journal.clear();
    engine.SetTimeScale(0);  // a paused game: the video's countdown goes on
    ad->Show();
    ASSERT_NE(net.Overlay(), nullptr);
    EXPECT_EQ(net.Overlay()->title, "Test ad");
    EXPECT_EQ(net.Overlay()->label, "Rewarded video");
    EXPECT_FALSE(net.Overlay()->CloseShown());
    engine.RunFor(c.watch);
    // The reward takes 5 s, so 3 s of watching leaves 2, and 6 s leaves 0 rather than -1. The
    // tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(net.Overlay()->CountdownLeft(engine.time().realtimeSinceStartup), std::max(0.0, 5 - c.watch), 0.02);
    EXPECT_EQ(net.Overlay()->CloseShown(), c.watch >= 5);
    // EarnReward grants the reward and also takes the ad down, whereas CloseFullScreen works even
    // before the close button is shown and then grants nothing.
    EXPECT_TRUE(c.earn ? net.EarnReward() : net.CloseFullScreen());
    // Longer than the whole countdown, so a reward still arriving after an early close would show
    // up in the journal.
    engine.RunFor(6);
    EXPECT_EQ(net.Overlay(), nullptr);
    std::vector<std::string> names;
    for (const std::string& j : journal) names.push_back(j.substr(0, j.find('@')));
    EXPECT_EQ(names, c.events);
    EXPECT_EQ(engine.time().timeScale, 0.f) << "the overlay leaves the time scale alone";
    engine.SetTimeScale(1);
  }
  // With no ad on screen, both calls report that they did nothing.
  EXPECT_FALSE(net.EarnReward());
  EXPECT_FALSE(net.CloseFullScreen());
}

// Covers three refusals: an ad that never loaded, one asked for while another is up, and one that
// has already been shown.
TEST_F(SimulatedNetworkTest, FullScreenAdsShowOnceAndOneAtATime) {
  auto a = Interstitial("a");
  auto b = Interstitial("b");
  auto never = Interstitial("never");
  a->LoadAd({});
  b->LoadAd({});
  engine.RunFor(1);
  journal.clear();
  never->Show();
  a->Show();
  b->Show();
  EXPECT_FALSE(net.EarnReward()) << "an interstitial grants nothing";
  engine.RunFrames(1);
  EXPECT_TRUE(net.CloseFullScreen());
  a->Show();
  engine.RunFrames(1);
  // The ad held the game from its going up: what came with it arrives at once, what happened
  // meanwhile in order at the first game frame after (the frame count stands still while held).
  EXPECT_EQ(journal, (std::vector<std::string>{"never not shown: The ad is not ready.@60", "a opening@60",
                                               "b not shown: Another full-screen ad is showing.@61", "a closed@61",
                                               "a not shown: The ad has already been shown.@61"}));
}

TEST_F(SimulatedNetworkTest, AFullScreenAdHoldsTheGameWhileTheSdksClockRuns) {
  auto video = Rewarded();
  auto next = Interstitial("next");
  engine.RunFor(1);
  journal.clear();
  video->Show();
  EXPECT_TRUE(engine.heldBy(HoldReason::FullScreenAd));
  const double gameTime = engine.time().time;
  const auto frame = engine.time().frameCount;
  next->LoadAd({});  // answered on the SDK's clock while the video plays
  net.WatchToReward();
  // Long enough for both things waiting on the SDK's clock: the load after 0.5 s and the reward
  // after 5 s.
  engine.RunFor(8);
  EXPECT_EQ(engine.time().time, gameTime) << "no game time while the video is up";
  EXPECT_EQ(engine.time().frameCount, frame);
  ASSERT_NE(net.Overlay(), nullptr) << "watched to its reward and left open";
  EXPECT_TRUE(net.Overlay()->rewardEarned);
  EXPECT_TRUE(net.Overlay()->CloseShown());
  EXPECT_EQ(journal, (std::vector<std::string>{"opening@60"})) << "only its going up reaches the held game";
  net.CloseFullScreen();
  EXPECT_FALSE(engine.held());
  engine.RunFrames(1);
  EXPECT_EQ(engine.time().time, gameTime) << "the first frame after the hold carries no time";
  // In the order they happened: the load, the reward 5 s in, the close.
  EXPECT_EQ(journal, (std::vector<std::string>{"opening@60", "next loaded@61", "reward Reward 10@61", "closed@61"}));
  engine.RunFrames(1);
  EXPECT_NEAR(engine.time().time, gameTime + 1.0 / 60, 1e-9);
}

TEST_F(SimulatedNetworkTest, AppOpenAdLoadsThroughItsCompletionAndReportsPresentationInOrder) {
  std::shared_ptr<AppOpenAd> held;
  AppOpenAd::Load("unit-open", ScreenOrientation::Landscape, {}, [&](std::shared_ptr<AppOpenAd> ad, const AdError* e) {
    Note(e ? "failed" : "loaded");
    held = std::move(ad);
  });
  // Set after the first load was asked for, which therefore still fills; just the second one
  // fails.
  net.SetFill(false);
  // The message is noted if the ad is null and an error is given; anything else gives "?", so the
  // journal entry proves both.
  AppOpenAd::Load("unit-open", ScreenOrientation::Landscape, {},
                  [&](std::shared_ptr<AppOpenAd> ad, const AdError* e) { Note(!ad && e ? e->GetMessage() : "?"); });
  engine.RunFor(1);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->orientation(), ScreenOrientation::Landscape);
  held->onAdPresented += Noting("presented");
  held->onAdImpressionRecorded += Noting("impression");
  held->onAdPaid += [this](const AdValue& v) { Note("paid " + v.currencyCode + " " + std::to_string(v.value)); };
  held->onAdDismissed += Noting("dismissed");
  held->Show();
  EXPECT_EQ(net.Overlay()->format, AdFormat::AppOpen);
  EXPECT_TRUE(net.Overlay()->CloseShown());
  // The first three events come as the ad goes up, at frame 60. The dismissal waits for the first
  // game frame after the close, which is 61.
  engine.RunFrames(1);
  net.CloseFullScreen();
  engine.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded@30", "No fill.@30", "presented@60", "impression@60",
                                               "paid USD 2500@60", "dismissed@61"}));
}

TEST_F(SimulatedNetworkTest, BannersShowOnceLoadedAtTheirPlaceUntilHidden) {
  auto top = BannerView::Create("unit-banner", AdSize::Banner, AdPosition::Top);
  auto medium = BannerView::Create("unit-banner", AdSize::MediumRectangle, AdPosition::BottomLeft);
  top->LoadAd({});
  medium->LoadAd({});
  ASSERT_EQ(net.Banners().size(), 2u);
  EXPECT_FALSE(net.Banners()[0].visible) << "empty until loaded";
  engine.RunFor(1);
  // A copy of the list as it stands now. Later checks ask the network again, because this copy
  // doesn't follow Hide or Show.
  std::vector<BannerOverlay> shown = net.Banners();
  EXPECT_TRUE(shown[0].visible && shown[1].visible);
  EXPECT_EQ(shown[0].label, "Banner");
  EXPECT_EQ(shown[0].position, AdPosition::Top);
  EXPECT_EQ(shown[1].label, "Medium rectangle");
  EXPECT_EQ(shown[1].position, AdPosition::BottomLeft);
  EXPECT_EQ(AdHeight(shown[1].size), 250);
  top->Hide();
  EXPECT_FALSE(net.Banners()[0].visible);
  top->Show();
  EXPECT_TRUE(net.Banners()[0].visible);
  // Two ways to remove a banner for good: an explicit Destroy, and letting go of its last owner.
  // Hide, by contrast, keeps it in the list.
  medium->Destroy();
  top.reset();
  EXPECT_TRUE(net.Banners().empty());
}

TEST_F(SimulatedNetworkTest, NativeLoaderDeliversAssetsAndRegistersOnlyRealObjects) {
  auto loader = AdLoader::ForNativeAd("unit-native");
  std::vector<std::shared_ptr<NativeAd>> got;
  loader->onNativeAdLoaded += [&](std::shared_ptr<NativeAd> ad) { got.push_back(std::move(ad)); };
  loader->LoadAd({});
  loader->LoadAd({});
  loader.reset();  // the network keeps a loading ad alive
  bool initialised = false;
  MobileAds::Initialize([&](const InitializationStatus& s) { initialised = s.ready; });
  engine.RunFor(1);
  EXPECT_TRUE(initialised);
  ASSERT_EQ(got.size(), 2u);
  // The number in the headline counts the native ads served, so the two loads of one loader can be
  // told apart.
  EXPECT_EQ(got[0]->GetHeadlineText(), "Test ad 1");
  EXPECT_EQ(got[1]->GetHeadlineText(), "Test ad 2");
  EXPECT_EQ(got[1]->GetIconTexture(), "TestAdIcon");
  EXPECT_FALSE(got[1]->GetBodyText().empty());
  GameObject* headline = engine.CreateObject("headline");
  EXPECT_TRUE(got[1]->RegisterHeadlineTextGameObject(headline));
  // A null object is turned down with false, while the headline registered before it stays in
  // place.
  EXPECT_FALSE(got[1]->RegisterIconImageGameObject(nullptr));
  EXPECT_EQ(got[1]->headlineObject(), headline);
}

}  // namespace
}  // namespace cb::ads
