#pragma once
// The ad network manager: talks to the ads SDK for every ad format. The game
// reaches it only through AdsIAPBridge, which checks `instance` first; until
// the simulated ads network is wired in, no manager is created and every
// request through the facade does nothing.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class NativeAdHandler : public cb::Component {
  CB_COMPONENT(NativeAdHandler)
 public:
  void RequestNativeAd();
  void Hide();
};

class AdmobManager : public cb::Component {
  CB_COMPONENT(AdmobManager)
 public:
  static cb::Ref<AdmobManager> instance;
  cb::Ref<NativeAdHandler> nativeAdHandler;

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();
  void showMediumBanner();
  void HideMediumBanner();
  void ShowAppOpenAd();
};
