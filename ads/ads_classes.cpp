/*
 * Registers the five ad components by calling StaticClass on each, so that they can be reached by
 * name.
 */
#include "ads/ads_classes.h"

#include "ads/ad_controller.h"
#include "ads/admob_manager.h"
#include "ads/ads_iap_bridge.h"
#include "ads/dumy_game.h"
#include "ads/native_ad_handler.h"

void RegisterAdsClasses() {
  AdController::StaticClass();
  AdmobManager::StaticClass();
  AdsIAPBridge::StaticClass();
  DumyGame::StaticClass();
  NativeAdHandler::StaticClass();
}
