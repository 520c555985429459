#pragma once
// RewardedAd: a full-screen video that grants a reward when watched to the end.
#include <memory>
#include <string>

#include "platform/ads_sdk/ad.h"
#include "platform/ads_sdk/event.h"

namespace cb::ads {

class RewardedAd : public Ad {
 public:
  /// A new rewarded video for an ad unit; nothing loads until LoadAd.
  static std::shared_ptr<RewardedAd> Create(std::string adUnitId);

  Event<> onAdLoaded;
  Event<const AdError&> onAdFailedToLoad;
  Event<> onAdOpening;
  /// Not ready, already shown, or another full-screen ad is up.
  Event<const AdError&> onAdFailedToShow;
  /// The video was watched to the end; comes before onAdClosed.
  Event<const Reward&> onUserEarnedReward;
  /// Follows every shown video, earned or not.
  Event<> onAdClosed;

  /// Loads the ad: exactly one of onAdLoaded or onAdFailedToLoad follows.
  void LoadAd(const AdRequest& request);
  /// Whether a load finished and the video has not been shown.
  bool IsLoaded() const { return state() == AdState::Loaded; }
  /// Shows the loaded video: onAdOpening, maybe onUserEarnedReward, then onAdClosed; else onAdFailedToShow.
  void Show();

 protected:
  void Dispatch(const Delivery& d) override;

 private:
  explicit RewardedAd(std::string adUnitId);
};

}  // namespace cb::ads
