#pragma once
// InterstitialAd: a full-screen ad shown between screens.
#include <memory>
#include <string>

#include "platform/ads_sdk/ad.h"
#include "platform/ads_sdk/event.h"

namespace cb::ads {

class InterstitialAd : public Ad {
 public:
  /// A new interstitial for an ad unit; nothing loads until LoadAd.
  static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

  Event<> onAdLoaded;
  Event<const AdError&> onAdFailedToLoad;
  Event<> onAdOpening;
  Event<> onAdClosed;
  /// Not ready, already shown, or another full-screen ad is up.
  Event<const AdError&> onAdFailedToShow;

  /// Loads the ad: exactly one of onAdLoaded or onAdFailedToLoad follows.
  void LoadAd(const AdRequest& request);
  /// Whether a load finished and the ad has not been shown.
  bool IsLoaded() const { return state() == AdState::Loaded; }
  /// Shows the loaded ad: onAdOpening, then onAdClosed when the player closes it; else onAdFailedToShow.
  void Show();

 protected:
  void Dispatch(const Delivery& d) override;

 private:
  explicit InterstitialAd(std::string adUnitId);
};

}  // namespace cb::ads
