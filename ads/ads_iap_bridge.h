#pragma once
// AdsIAPBridge: the one door of the game to advertising. Static operations
// forward to the ad manager when one is alive; the reward code of the last
// rewarded video asked for is kept, and an earned reward is handed to the
// level controller or the menu, whichever is there. As a component it hears
// the application's pause and resume.
#include "platform/core/component.h"

namespace curbside {

class AdsIAPBridge : public cb::Component {
  CB_COMPONENT(AdsIAPBridge)
 public:
  static int rewardType;

  static void ShowBanner();
  static void HideBanner();
  static void ShowInterestitial();
  /// Records the reward code (also with no manager), then asks for a video.
  static void ShowRewardVideo(int count);
  static void ShowMediumBanner();
  static void HideMediumBanner();
  static void ShowNativeAd();
  static void HideNativeAd();
  static void ShowAppOpenAd();
  /// The player earned the reward: GameManager.OnCallBackVideo(rewardType), then Menu.OnCallBackVideo().
  static void CallBackVideoWatched();

  void OnApplicationPause(bool paused) override;
};

}  // namespace curbside
