#include "ads/admob_manager.h"

#include "platform/core/class_builder.h"

cb::Ref<AdmobManager> AdmobManager::instance;

// Requests go to the ads SDK once the manager is wired to it; no scene
// creates a manager before then, so the facade never reaches these.
void AdmobManager::ShowBanner() {}
void AdmobManager::HideBanner() {}
void AdmobManager::ShowInterstitial() {}
void AdmobManager::ShowRewardedVideo() {}
void AdmobManager::showMediumBanner() {}
void AdmobManager::HideMediumBanner() {}
void AdmobManager::ShowAppOpenAd() {}
void NativeAdHandler::RequestNativeAd() {}
void NativeAdHandler::Hide() {}

CB_DEFINE_CLASS(AdmobManager, cb::Component)
void AdmobManager::Describe(cb::ClassBuilder<AdmobManager>& c) {
  c.field("instance", &AdmobManager::instance)
      .field("nativeAdHandler", &AdmobManager::nativeAdHandler)
      .op("ShowBanner", &AdmobManager::ShowBanner)
      .op("HideBanner", &AdmobManager::HideBanner)
      .op("ShowInterstitial", &AdmobManager::ShowInterstitial)
      .op("ShowRewardedVideo", &AdmobManager::ShowRewardedVideo)
      .op("showMediumBanner", &AdmobManager::showMediumBanner)
      .op("HideMediumBanner", &AdmobManager::HideMediumBanner)
      .op("ShowAppOpenAd", &AdmobManager::ShowAppOpenAd);
}

CB_DEFINE_CLASS(NativeAdHandler, cb::Component)
void NativeAdHandler::Describe(cb::ClassBuilder<NativeAdHandler>& c) {
  c.op("RequestNativeAd", &NativeAdHandler::RequestNativeAd).op("Hide", &NativeAdHandler::Hide);
}
