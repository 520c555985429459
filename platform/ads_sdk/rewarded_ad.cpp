/*
 * Runs a rewarded video through the shared load and show steps and turns what comes back into
 * events. The reward arrives as a delivery of its own, so onAdClosed alone does not mean it was
 * earned.
 */
#include "platform/ads_sdk/rewarded_ad.h"

namespace cb::ads {

RewardedAd::RewardedAd(std::string adUnitId) : Ad(AdFormat::Rewarded, std::move(adUnitId)) {}

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(adUnitId)));
}

void RewardedAd::LoadAd(const AdRequest& request) { StartLoad(request); }
void RewardedAd::Show() { StartShow(); }

void RewardedAd::Dispatch(const Delivery& d) {
  switch (d.kind) {
    case Delivery::Kind::Loaded: onAdLoaded.Invoke(); break;
    case Delivery::Kind::FailedToLoad: onAdFailedToLoad.Invoke(d.error); break;
    case Delivery::Kind::Opened: onAdOpening.Invoke(); break;
    case Delivery::Kind::FailedToShow: onAdFailedToShow.Invoke(d.error); break;
    case Delivery::Kind::EarnedReward: onUserEarnedReward.Invoke(d.reward); break;
    case Delivery::Kind::Closed: onAdClosed.Invoke(); break;
    // Kinds with no event here are ignored.
    default: break;
  }
}

}  // namespace cb::ads
