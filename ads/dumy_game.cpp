/*
 * Gives each ad action a method without parameters that a button can call, and forwards it to the
 * static calls of AdsIAPBridge. It holds no state and gets no result back, so a press with no live
 * manager shows no ad.
 */
#include "ads/dumy_game.h"

#include "ads/ads_iap_bridge.h"
#include "platform/core/class_builder.h"

namespace curbside {

void DumyGame::ButtonShowBanner() { AdsIAPBridge::ShowBanner(); }
void DumyGame::ButtonHideBanner() { AdsIAPBridge::HideBanner(); }
void DumyGame::ButtonShowInterestitial() { AdsIAPBridge::ShowInterestitial(); }
// The fixed 1 is stored as the reward code, replacing the one from an earlier request, and reaches
// the hosts if the reward is earned.
void DumyGame::ButtonShowRewardVideo() { AdsIAPBridge::ShowRewardVideo(1); }
void DumyGame::ButtonShowMediumBanner() { AdsIAPBridge::ShowMediumBanner(); }
void DumyGame::ButtonHideMediumBanner() { AdsIAPBridge::HideMediumBanner(); }
void DumyGame::ButtonShowNative() { AdsIAPBridge::ShowNativeAd(); }
void DumyGame::ButtonHideNative() { AdsIAPBridge::HideNativeAd(); }

CB_DEFINE_CLASS(DumyGame, cb::Component)
void DumyGame::Describe(cb::ClassBuilder<DumyGame>& c) {
  c.op("ButtonShowBanner", &DumyGame::ButtonShowBanner)
      .op("ButtonHideBanner", &DumyGame::ButtonHideBanner)
      .op("ButtonShowInterestitial", &DumyGame::ButtonShowInterestitial)
      .op("ButtonShowRewardVideo", &DumyGame::ButtonShowRewardVideo)
      .op("ButtonShowMediumBanner", &DumyGame::ButtonShowMediumBanner)
      .op("ButtonHideMediumBanner", &DumyGame::ButtonHideMediumBanner)
      .op("ButtonShowNative", &DumyGame::ButtonShowNative)
      .op("ButtonHideNative", &DumyGame::ButtonHideNative);
}

}  // namespace curbside
