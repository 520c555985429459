/*
 * Publishes the start-up object as the shared instance, keeps it alive across scene loads and
 * moves on to the "Menu" scene when a timer ends. The ad code reads the unit identifiers through
 * that instance, so the object has to outlive the first scene. The button methods hold no logic
 * and pass straight on to AdsIAPBridge.
 */
#include "ads/ad_controller.h"

#include "ads/ads_iap_bridge.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace curbside {

cb::Ref<AdController> AdController::instance;

void AdController::Start() {
  instance = this;
  cb::Engine::Get().DontDestroyOnLoad(&gameObject());
  // The timer finds the method by its registered name, so this string and the op entry in Describe
  // must stay the same.
  Invoke("LoadMenuWithDelay", 2.f);
}

void AdController::LoadMenuWithDelay() { cb::Engine::Get().LoadScene("Menu"); }

void AdController::ButtonShowBanner() { AdsIAPBridge::ShowBanner(); }
void AdController::ButtonHideBanner() { AdsIAPBridge::HideBanner(); }
void AdController::ButtonShowInterestitial() { AdsIAPBridge::ShowInterestitial(); }
// val is kept by the bridge as the reward code and handed back when the reward is earned.
void AdController::ButtonShowRewardVideo(int val) { AdsIAPBridge::ShowRewardVideo(val); }

CB_DEFINE_CLASS(AdController, cb::Component)
void AdController::Describe(cb::ClassBuilder<AdController>& c) {
  c.field("instance", &AdController::instance)
      .field("appOpenId", &AdController::appOpenId)
      .field("adMobInterstitialId", &AdController::adMobInterstitialId)
      .field("adMobBannerId", &AdController::adMobBannerId)
      .field("adMobRewardId", &AdController::adMobRewardId)
      .field("nativeAdId", &AdController::nativeAdId)
      .field("adTime", &AdController::adTime)
      .op("LoadMenuWithDelay", &AdController::LoadMenuWithDelay)
      .op("ButtonShowBanner", &AdController::ButtonShowBanner)
      .op("ButtonHideBanner", &AdController::ButtonHideBanner)
      .op("ButtonShowInterestitial", &AdController::ButtonShowInterestitial)
      .op("ButtonShowRewardVideo", &AdController::ButtonShowRewardVideo);
}

}  // namespace curbside
