/*
 * Runs an interstitial through the load and show steps it shares with other ads, and turns each
 * delivery that comes back into one of its events.
 */
#include "platform/ads_sdk/interstitial_ad.h"

namespace cb::ads {

InterstitialAd::InterstitialAd(std::string adUnitId) : Ad(AdFormat::Interstitial, std::move(adUnitId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
  // The constructor is private, which std::make_shared could not call; hence the plain new.
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::LoadAd(const AdRequest& request) { StartLoad(request); }
void InterstitialAd::Show() { StartShow(); }

void InterstitialAd::Dispatch(const Delivery& d) {
  switch (d.kind) {
    case Delivery::Kind::Loaded: onAdLoaded.Invoke(); break;
    case Delivery::Kind::FailedToLoad: onAdFailedToLoad.Invoke(d.error); break;
    case Delivery::Kind::Opened: onAdOpening.Invoke(); break;
    case Delivery::Kind::Closed: onAdClosed.Invoke(); break;
    case Delivery::Kind::FailedToShow: onAdFailedToShow.Invoke(d.error); break;
    // Kinds with no event here are ignored.
    default: break;
  }
}

}  // namespace cb::ads
