#include "platform/ads_sdk/ad_loader.h"

namespace cb::ads {

AdLoader::AdLoader(std::string adUnitId) : Ad(AdFormat::Native, std::move(adUnitId)) {}

std::shared_ptr<AdLoader> AdLoader::ForNativeAd(std::string adUnitId) {
  return std::shared_ptr<AdLoader>(new AdLoader(std::move(adUnitId)));
}

void AdLoader::LoadAd(const AdRequest& request) { StartLoad(request); }

void AdLoader::Dispatch(const Delivery& d) {
  if (d.kind == Delivery::Kind::Loaded)
    onNativeAdLoaded.Invoke(std::make_shared<NativeAd>(d.native));
  else if (d.kind == Delivery::Kind::FailedToLoad)
    onAdFailedToLoad.Invoke(d.error);
}

}  // namespace cb::ads
