#pragma once
// AdmobManager: the one component that talks to the ads SDK. It keeps an
// interstitial, a rewarded video and an app-open ad loaded ahead of need,
// owns the standard and the medium banner, and decides when a full-screen ad
// may show. The game reaches it only through AdsIAPBridge. Unit identifiers
// and the interstitial interval are read from AdController.instance at every
// request. SDK events arrive on the main thread at the start of a frame.
#include <memory>

#include "platform/ads_sdk/app_open_ad.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/interstitial_ad.h"
#include "platform/ads_sdk/rewarded_ad.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class AdController;
class NativeAdHandler;

class AdmobManager : public cb::Component {
  CB_COMPONENT(AdmobManager)
 public:
  static cb::Ref<AdmobManager> instance;
  cb::Ref<NativeAdHandler> nativeAdHandler;

  std::shared_ptr<cb::ads::AppOpenAd> ad;  // loaded app-open ad waiting to be shown
  bool isShowingAd = false;
  std::shared_ptr<cb::ads::BannerView> bannerView;
  std::shared_ptr<cb::ads::BannerView> adMediumBanner;
  std::shared_ptr<cb::ads::InterstitialAd> interstitial;
  bool isInterstitialLoading = false;
  bool isInterstitialIsShowing = false;
  float previousShowTime = 0;  // game time of the last interstitial attempt
  std::shared_ptr<cb::ads::RewardedAd> rewardedAd;
  bool isRewardShowing = false;
  bool isRewardLoading = false;

  void Awake() override;
  void Start() override;

  /// Shows the loaded interstitial once `adTime` seconds of game time have passed since the last attempt.
  void ShowInterstitial();
  /// Starts loading a rewarded video unless one is loading already.
  void RequestRewardedVideo();
  /// Shows the loaded rewarded video, or starts loading one.
  void ShowRewardedVideo();
  void RequestAppOpenAd();
  /// Shows the held app-open ad unless another full-screen ad is up or has just closed.
  void ShowAppOpenAd();
  void ShowBanner();
  void HideBanner();
  void RequestMediumBannerAds();
  void showMediumBanner();
  void HideMediumBanner();

 private:
  void RequestInterstitial();
  void RequestBanner();
  void onInsterstitialShown();
  void onRewardShown();

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const cb::ads::AdError& error);
  void HandleInterstitialClosed();
  void HandleRewardedLoaded();
  void HandleRewardedFailedToLoad(const cb::ads::AdError& error);
  void HandleRewardedEarned(const cb::ads::Reward& reward);
  void HandleRewardedClosed();
  void HandleAppOpenDismissed();
  void HandleAppOpenFailedToPresent(const cb::ads::AdError& error);
  void HandleAppOpenPresented();

  /// Runs a member handler if this manager still exists when the SDK event arrives.
  template <class... A>
  auto Bind(void (AdmobManager::*fn)(A...));
};

}  // namespace curbside
