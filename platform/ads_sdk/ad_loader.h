#pragma once
// AdLoader: loads native ads for one ad unit. Each LoadAd delivers one
// native ad or one load error.
#include <memory>
#include <string>

#include "platform/ads_sdk/ad.h"
#include "platform/ads_sdk/event.h"
#include "platform/ads_sdk/native_ad.h"

namespace cb::ads {

class AdLoader : public Ad {
 public:
  /// A loader of native ads for an ad unit.
  static std::shared_ptr<AdLoader> ForNativeAd(std::string adUnitId);

  Event<std::shared_ptr<NativeAd>> onNativeAdLoaded;
  Event<const AdError&> onAdFailedToLoad;

  /// Loads one native ad: exactly one of onNativeAdLoaded or onAdFailedToLoad follows.
  void LoadAd(const AdRequest& request);

 protected:
  void Dispatch(const Delivery& d) override;

 private:
  explicit AdLoader(std::string adUnitId);
};

}  // namespace cb::ads
