#pragma once
// AdController: the persistent object of the start-up scene. Carries the ad
// unit identifiers and the interstitial interval, and loads the menu two
// seconds after start.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class AdController : public cb::Component {
  CB_COMPONENT(AdController)
 public:
  static cb::Ref<AdController> instance;

  // The ad network's published test units; a release build sets its own on the object.
  std::string appOpenId = "ca-app-pub-3940256099942544/9257395921";
  std::string adMobInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  std::string adMobBannerId = "ca-app-pub-3940256099942544/6300978111";
  std::string adMobRewardId = "ca-app-pub-3940256099942544/5224354917";
  std::string nativeAdId = "ca-app-pub-3940256099942544/2247696110";
  int adTime = 0;

  void Start() override;
  void LoadMenuWithDelay();
  void ButtonShowBanner();
  void ButtonHideBanner();
  void ButtonShowInterestitial();
  void ButtonShowRewardVideo(int val);
};

}  // namespace curbside
