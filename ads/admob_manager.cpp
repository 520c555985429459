/*
 * Runs the full-screen ads through one loop: a request loads an ad and hooks its events, a show
 * call uses it, and the closing or failing events clear flags and start a timer for the next
 * request. The loading flags keep a second interstitial or rewarded request from replacing one in
 * flight, while the showing flags keep an app-open ad from coming up over another full-screen ad.
 * Banners stand apart: their views are created on first use, then shown and hidden. Requests need
 * a live AdController, and the timed steps run by registered name.
 */
#include "ads/admob_manager.h"

#include <cmath>
#include <limits>
#include <string>

#include "ads/ad_controller.h"
#include "ads/ads_iap_bridge.h"
#include "ads/native_ad_handler.h"
#include "platform/ads_sdk/mobile_ads.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace curbside {

using cb::ads::AdError;

cb::Ref<AdmobManager> AdmobManager::instance;

namespace {

// The unit identifiers live on the start-up object, which registers before the manager starts.
const AdController* Units() {
  // Read afresh on each call and not kept, so a change to the identifiers or the interval takes
  // effect at the next request. Callers must handle null by giving up before they change any
  // state.
  const AdController* c = AdController::instance.get();
  if (!c) cb::log::Error("AdmobManager: AdController.instance is not set, no ad request made");
  return c;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }
std::string Number(double v) { return cb::Value(v).ToString(); }
void Say(const std::string& line) { cb::log::Info(line); }

}  // namespace

template <class... A>
auto AdmobManager::Bind(void (AdmobManager::*fn)(A...)) {
  // SDK events can come after the manager is gone; the handle then reads empty.
  return [self = cb::Ref<AdmobManager>(this), fn](A... args) {
    if (AdmobManager* m = self.get()) (m->*fn)(args...);
  };
}

void AdmobManager::Awake() { instance = this; }

void AdmobManager::Start() {
  // The callback is empty: no request below is tied to the status that initialization reports.
  cb::ads::MobileAds::Initialize([](const cb::ads::InitializationStatus&) {});
  RequestInterstitial();
  RequestRewardedVideo();
  RequestAppOpenAd();
}

// ---------------------------------------------------------------- interstitial

void AdmobManager::RequestInterstitial() {
  // The retry timer and the show path can both end up here. While a load is running the second
  // call stops, so the ad in flight is not replaced.
  if (isInterstitialLoading) return;
  const AdController* units = Units();
  if (!units) return;
  // Raised only once the units are known. If it went up before that check, a missing controller
  // would leave it set with no load event to lower it, and later requests would stop at the guard.
  isInterstitialLoading = true;
  interstitial = cb::ads::InterstitialAd::Create(units->adMobInterstitialId);
  // The handlers go on before LoadAd, so no result can arrive unheard.
  interstitial->onAdLoaded += Bind(&AdmobManager::HandleInterstitialLoaded);
  interstitial->onAdFailedToLoad += Bind(&AdmobManager::HandleInterstitialFailedToLoad);
  interstitial->onAdOpening += [] { Say("HandleAdOpened event received"); };
  interstitial->onAdClosed += Bind(&AdmobManager::HandleInterstitialClosed);
  interstitial->LoadAd(cb::ads::AdRequest{});
}

void AdmobManager::ShowInterstitial() {
  const AdController* units = Units();
  if (!units) return;
  // The interval runs from the last attempt, shown or not. previousShowTime is a float, so the
  // comparison is made in float precision: a time within one float step of the interval's end is
  // the same moment (a second attempt in the same frame must not get through).
  const float now = static_cast<float>(cb::Time::time());
  // The sum is made in double and rounded once to float. With previousShowTime 10 and adTime 30,
  // due is 40: a call at exactly 40, or one float step above it, is refused, and the next step
  // passes. With adTime 0 a second call in the same frame has now equal to due and is refused too.
  // As previousShowTime begins at 0, the first interstitial also waits for the interval.
  const float due = static_cast<float>(static_cast<double>(previousShowTime) + units->adTime);
  if (!(now > std::nextafter(due, std::numeric_limits<float>::infinity()))) return;
  // Set before it is known whether an ad is ready, so an attempt that only starts a load uses up
  // the interval as well. With adTime 30, an attempt at 41 that finds nothing ready puts the next
  // one past 71.
  previousShowTime = now;
  Say("previousShowTime" + Number(previousShowTime));
  if (!isInterstitialLoading && interstitial) {
    // Blocks app-open ads from here on; onInsterstitialShown lowers it by timer.
    isInterstitialIsShowing = true;
    interstitial->Show();
  } else {
    // The ad is not shown when this load ends, since HandleInterstitialLoaded only clears the
    // flag; the caller has to ask again. If a load is already running, the request returns at its
    // guard.
    RequestInterstitial();
  }
}

void AdmobManager::HandleInterstitialLoaded() {
  isInterstitialLoading = false;
  Say("HandleAdLoaded event received");
}

void AdmobManager::HandleInterstitialFailedToLoad(const AdError& error) {
  isInterstitialLoading = false;
  // Each failed load leads to one new request a second later, so retries go on at that pace. The
  // loading flag is cleared first, or the request would stop at its guard.
  Invoke("RequestInterstitial", 1);
  Invoke("onInsterstitialShown", 1);
  Say("HandleFailedToReceiveAd event received with message: " + error.ToString());
}

void AdmobManager::HandleInterstitialClosed() {
  isInterstitialLoading = false;
  Invoke("RequestInterstitial", 1);
  // AdsIAPBridge tries an app-open ad whenever the application resumes. Keeping the flag up for
  // another second stops a resume that comes with the close from putting a second ad in front of
  // the player.
  Invoke("onInsterstitialShown", 1);
  Say("HandleAdClosed event received");
}

// An app-open ad stays away until a second after the close.
void AdmobManager::onInsterstitialShown() { isInterstitialIsShowing = false; }

// ---------------------------------------------------------------- rewarded video

void AdmobManager::RequestRewardedVideo() {
  if (isRewardLoading) return;
  const AdController* units = Units();
  if (!units) return;
  isRewardLoading = true;
  rewardedAd = cb::ads::RewardedAd::Create(units->adMobRewardId);
  rewardedAd->onAdLoaded += Bind(&AdmobManager::HandleRewardedLoaded);
  rewardedAd->onAdFailedToLoad += Bind(&AdmobManager::HandleRewardedFailedToLoad);
  rewardedAd->onAdOpening += [] { Say("HandleRewardedAdOpening event received"); };
  rewardedAd->onAdFailedToShow += [](const AdError& error) {
    Say("HandleRewardedAdFailedToShow event received with message: " + error.GetMessage());
  };
  // Earning and closing are separate events, and the reward hangs on this one alone: a video
  // closed without it gives nothing.
  rewardedAd->onUserEarnedReward += Bind(&AdmobManager::HandleRewardedEarned);
  rewardedAd->onAdClosed += Bind(&AdmobManager::HandleRewardedClosed);
  rewardedAd->LoadAd(cb::ads::AdRequest{});
}

void AdmobManager::ShowRewardedVideo() {
  // IsLoaded is asked as well because a failed load leaves rewardedAd set with the loading flag
  // down. In that state the call goes to a new request, not to Show. A video requested this way is
  // not shown by itself when it arrives.
  if (!isRewardLoading && rewardedAd && rewardedAd->IsLoaded()) {
    isRewardShowing = true;
    rewardedAd->Show();
  } else {
    RequestRewardedVideo();
  }
}

void AdmobManager::HandleRewardedLoaded() {
  isRewardLoading = false;
  Say("HandleRewardedAdLoaded event received");
}

void AdmobManager::HandleRewardedFailedToLoad(const AdError& error) {
  isRewardLoading = false;
  Invoke("RequestRewardedVideo", 2);
  Say("HandleOnAdFailedToLoad event received with message: " + error.GetMessage());
}

void AdmobManager::HandleRewardedEarned(const cb::ads::Reward& reward) {
  Say("HandleRewardedAdRewarded event received for " + Number(reward.amount) + " " + reward.type);
  // The amount and type from the network are only logged. What the player gets is decided by the
  // reward code that the bridge recorded when the video was asked for.
  AdsIAPBridge::CallBackVideoWatched();
}

void AdmobManager::HandleRewardedClosed() {
  // The two timers are staggered: after a close at time 50, app-open ads are held back until about
  // 51 and the next video is requested at about 52.
  Invoke("onRewardShown", 1);
  isRewardLoading = false;
  Invoke("RequestRewardedVideo", 2);
  Say("HandleRewardedAdClosed event received");
}

void AdmobManager::onRewardShown() { isRewardShowing = false; }

// ---------------------------------------------------------------- app open

void AdmobManager::RequestAppOpenAd() {
  Say("App open ad requested");
  const AdController* units = Units();
  if (!units) return;
  cb::ads::AppOpenAd::Load(
      units->appOpenId, cb::ads::ScreenOrientation::Landscape, cb::ads::AdRequest{},
      [self = cb::Ref<AdmobManager>(this)](std::shared_ptr<cb::ads::AppOpenAd> loaded, const AdError* error) {
        AdmobManager* m = self.get();
        if (!m) return;
        // A failed load leaves any ad already held in place and starts no timer here.
        if (error) {
          Say("Failed to load the ad. (reason: " + error->GetMessage() + ")");
          return;
        }
        m->ad = std::move(loaded);  // no expiry: shown however old
      });
}

void AdmobManager::ShowAppOpenAd() {
  Say(std::string("*** isInterstitialIsShowing on app open ad ") + TrueFalse(isInterstitialIsShowing));
  Say(std::string("*** isRewardShowing on app open ad ") + TrueFalse(isRewardShowing));
  Say(std::string("*** 1 IsAdAvailable ") + TrueFalse(ad != nullptr));
  Say(std::string("*** 2 isShowingAd ") + TrueFalse(isShowingAd));
  Say(std::string("*** 3 isInterstitialIsShowing ") + TrueFalse(isInterstitialIsShowing));
  Say(std::string("*** 4 isRewardShowing ") + TrueFalse(isRewardShowing));
  // Refusal is an ordinary outcome, as the bridge calls this on every resume. The ad stays held
  // and can be shown at a later one.
  if (!ad || isShowingAd || isInterstitialIsShowing || isRewardShowing) return;
  ad->onAdDismissed += Bind(&AdmobManager::HandleAppOpenDismissed);
  ad->onAdFailedToPresent += Bind(&AdmobManager::HandleAppOpenFailedToPresent);
  ad->onAdPresented += Bind(&AdmobManager::HandleAppOpenPresented);
  ad->onAdImpressionRecorded += [] { Say("Recorded ad impression"); };
  ad->onAdPaid += [](const cb::ads::AdValue& value) {
    Say("Received paid event. (currency: " + value.currencyCode + ", value: " + std::to_string(value.value));
  };
  ad->Show();
  Say("@@@Showing app open ad");
}

void AdmobManager::HandleAppOpenDismissed() {
  cb::Time::SetTimeScale(1);  // the ad may have come up over the pause page
  Say("Closed app open ad");
  // A shown ad is not used again. Letting go of it makes ShowAppOpenAd refuse until the request a
  // second later has brought a new one.
  ad = nullptr;
  isShowingAd = false;
  Invoke("RequestAppOpenAd", 1);
}

void AdmobManager::HandleAppOpenFailedToPresent(const AdError& error) {
  cb::Time::SetTimeScale(1);
  Say("Failed to present the ad (reason: " + error.GetMessage() + ")");
  // isShowingAd needs no reset here, because it goes up only when the ad reports that it was
  // presented.
  ad = nullptr;
  Invoke("RequestAppOpenAd", 1);
}

void AdmobManager::HandleAppOpenPresented() {
  Say("Displayed app open ad");
  isShowingAd = true;
}

// ---------------------------------------------------------------- banners

void AdmobManager::ShowBanner() {
  // Only the first call creates and loads a view. HideBanner keeps it, so a later call brings the
  // same view back without a new request from here.
  if (bannerView)
    bannerView->Show();
  else
    RequestBanner();
}

void AdmobManager::RequestBanner() {
  const AdController* units = Units();
  if (!units) return;
  bannerView = cb::ads::BannerView::Create(units->adMobBannerId, cb::ads::AdSize::Banner, cb::ads::AdPosition::Top);
  bannerView->onAdLoaded += [] { Say("HandleAdLoaded event received"); };
  bannerView->onAdFailedToLoad += [](const AdError&) {};
  bannerView->onAdOpening += [] { Say("HandleAdOpened event received"); };
  bannerView->onAdClosed += [] { Say("HandleAdClosed event received"); };
  bannerView->LoadAd(cb::ads::AdRequest{});
}

void AdmobManager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdmobManager::showMediumBanner() {
  if (adMediumBanner)
    adMediumBanner->Show();
  else
    RequestMediumBannerAds();
}

void AdmobManager::RequestMediumBannerAds() {
  const AdController* units = Units();
  if (!units) return;
  // The medium rectangle shares the banner's unit.
  adMediumBanner = cb::ads::BannerView::Create(units->adMobBannerId, cb::ads::AdSize::MediumRectangle,
                                               cb::ads::AdPosition::BottomLeft);
  adMediumBanner->LoadAd(cb::ads::AdRequest{});
}

void AdmobManager::HideMediumBanner() {
  if (adMediumBanner) adMediumBanner->Hide();
}

CB_DEFINE_CLASS(AdmobManager, cb::Component)
void AdmobManager::Describe(cb::ClassBuilder<AdmobManager>& c) {
  // Invoke reaches methods through these names, which is why private ones such as
  // RequestInterstitial, onInsterstitialShown and onRewardShown are listed. Keep each string equal
  // to the one in its Invoke call, odd spelling included. The SDK objects are exposed only as true
  // or false, for held or not held.
  c.field("instance", &AdmobManager::instance)
      .field("nativeAdHandler", &AdmobManager::nativeAdHandler)
      .property("ad", [](const AdmobManager& m) { return m.ad != nullptr; })
      .field("isShowingAd", &AdmobManager::isShowingAd)
      .property("bannerView", [](const AdmobManager& m) { return m.bannerView != nullptr; })
      .property("adMediumBanner", [](const AdmobManager& m) { return m.adMediumBanner != nullptr; })
      .property("interstitial", [](const AdmobManager& m) { return m.interstitial != nullptr; })
      .field("isInterstitialLoading", &AdmobManager::isInterstitialLoading)
      .field("isInterstitialIsShowing", &AdmobManager::isInterstitialIsShowing)
      .field("previousShowTime", &AdmobManager::previousShowTime)
      .property("rewardedAd", [](const AdmobManager& m) { return m.rewardedAd != nullptr; })
      .field("isRewardShowing", &AdmobManager::isRewardShowing)
      .field("isRewardLoading", &AdmobManager::isRewardLoading)
      .op("ShowInterstitial", &AdmobManager::ShowInterstitial)
      .op("RequestRewardedVideo", &AdmobManager::RequestRewardedVideo)
      .op("ShowRewardedVideo", &AdmobManager::ShowRewardedVideo)
      .op("RequestAppOpenAd", &AdmobManager::RequestAppOpenAd)
      .op("ShowAppOpenAd", &AdmobManager::ShowAppOpenAd)
      .op("ShowBanner", &AdmobManager::ShowBanner)
      .op("HideBanner", &AdmobManager::HideBanner)
      .op("RequestMediumBannerAds", &AdmobManager::RequestMediumBannerAds)
      .op("showMediumBanner", &AdmobManager::showMediumBanner)
      .op("HideMediumBanner", &AdmobManager::HideMediumBanner)
      .op("RequestInterstitial", &AdmobManager::RequestInterstitial)
      .op("RequestBanner", &AdmobManager::RequestBanner)
      .op("onInsterstitialShown", &AdmobManager::onInsterstitialShown)
      .op("onRewardShown", &AdmobManager::onRewardShown);
}

}  // namespace curbside
