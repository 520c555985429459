/*
 * Passes the game's ad requests to the current AdmobManager and carries an earned reward back to
 * the game. The two directions meet in rewardType: ShowRewardVideo stores it, and
 * CallBackVideoWatched, called by the manager's earned event, hands it to the connected hosts. A
 * resume of the application is a further trigger, for the app-open ad.
 */
#include "ads/ads_iap_bridge.h"

#include "ads/admob_manager.h"
#include "ads/native_ad_handler.h"
#include "platform/core/class_builder.h"
#include "platform/core/log.h"
#include "ads/video_reward_host.h"

namespace curbside {

int AdsIAPBridge::rewardType = 0;

namespace {

// Null when no manager is alive; the forwarding calls then do nothing.
AdmobManager* Manager() { return AdmobManager::instance.get(); }

}  // namespace

void AdsIAPBridge::ShowBanner() {
  if (auto* m = Manager()) m->ShowBanner();
}
void AdsIAPBridge::HideBanner() {
  if (auto* m = Manager()) m->HideBanner();
}
void AdsIAPBridge::ShowInterestitial() {
  if (auto* m = Manager()) m->ShowInterstitial();
}
void AdsIAPBridge::ShowRewardVideo(int count) {
  // One value is shared by all requests, so the latest wins: asking with 2 and then with 3 before
  // a reward is earned gives the hosts 3.
  rewardType = count;
  if (auto* m = Manager()) m->ShowRewardedVideo();
}
void AdsIAPBridge::ShowMediumBanner() {
  if (auto* m = Manager()) m->showMediumBanner();
}
void AdsIAPBridge::HideMediumBanner() {
  if (auto* m = Manager()) m->HideMediumBanner();
}
void AdsIAPBridge::ShowNativeAd() {
  // Needs both the manager and its native handler; if either is gone, nothing is requested.
  if (auto* m = Manager())
    if (auto* n = m->nativeAdHandler.get()) n->RequestNativeAd();
}
void AdsIAPBridge::HideNativeAd() {
  if (auto* m = Manager())
    if (auto* n = m->nativeAdHandler.get()) n->Hide();
}
void AdsIAPBridge::ShowAppOpenAd() {
  if (auto* m = Manager()) m->ShowAppOpenAd();
}

// The level controller and the menu sit above advertising, so the reward is
// handed to them through the interface they connect as they take their instance slots.
void AdsIAPBridge::CallBackVideoWatched() {
  // The two slots are tested independently, so a connected level host does not keep the menu host
  // from being told.
  if (VideoRewardHost* host = VideoRewardHost::levelHost.Get()) host->VideoRewarded(rewardType);
  if (VideoRewardHost* host = VideoRewardHost::menuHost.Get()) host->VideoRewarded(rewardType);
}

void AdsIAPBridge::OnApplicationPause(bool paused) {
  // Only the resume asks for an ad; the manager still refuses if none is held or another
  // full-screen ad counts as showing.
  if (!paused) ShowAppOpenAd();
  cb::log::Info(std::string("On Application Pause ") + (paused ? "True" : "False"));
}

CB_DEFINE_CLASS(AdsIAPBridge, cb::Component)
void AdsIAPBridge::Describe(cb::ClassBuilder<AdsIAPBridge>& c) {
  c.field("rewardType", &AdsIAPBridge::rewardType)
      .op("ShowBanner", &AdsIAPBridge::ShowBanner)
      .op("HideBanner", &AdsIAPBridge::HideBanner)
      .op("ShowInterestitial", &AdsIAPBridge::ShowInterestitial)
      .op("ShowRewardVideo", &AdsIAPBridge::ShowRewardVideo)
      .op("ShowMediumBanner", &AdsIAPBridge::ShowMediumBanner)
      .op("HideMediumBanner", &AdsIAPBridge::HideMediumBanner)
      .op("ShowNativeAd", &AdsIAPBridge::ShowNativeAd)
      .op("HideNativeAd", &AdsIAPBridge::HideNativeAd)
      .op("ShowAppOpenAd", &AdsIAPBridge::ShowAppOpenAd)
      .op("CallBackVideoWatched", &AdsIAPBridge::CallBackVideoWatched);
}

}  // namespace curbside
