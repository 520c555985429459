#pragma once
// AppOpenAd: a full-screen ad shown when the player comes back to the game.
// It is loaded with a completion that receives the ad or the load error.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/ad.h"
#include "platform/ads_sdk/event.h"

namespace cb::ads {

class AppOpenAd : public Ad {
 public:
  /// Gets the loaded ad (error null), or null and the load error.
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

  /// Loads an app-open ad; `done` runs once, on the main thread.
  static void Load(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request, LoadCallback done);

  Event<> onAdDismissed;
  Event<const AdError&> onAdFailedToPresent;
  Event<> onAdPresented;
  Event<> onAdImpressionRecorded;
  Event<const AdValue&> onAdPaid;

  /// Shows the ad: onAdPresented, onAdImpressionRecorded, onAdPaid, then onAdDismissed; else onAdFailedToPresent.
  void Show();
  ScreenOrientation orientation() const { return orientation_; }

 protected:
  void Dispatch(const Delivery& d) override;

 private:
  AppOpenAd(std::string adUnitId, ScreenOrientation orientation, LoadCallback done);
  ScreenOrientation orientation_;
  LoadCallback done_;
};

}  // namespace cb::ads
