/*
 * Passes start-up and settings on to the current network; with none set, both calls do nothing.
 */
#include "platform/ads_sdk/mobile_ads.h"

#include "platform/ads_sdk/ad_network.h"

namespace cb::ads {

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
  // Calling an empty std::function throws, so none is passed on.
  if (!done) done = [](const InitializationStatus&) {};
  if (AdNetwork* net = Network()) net->Initialize(std::move(done));
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& config) {
  if (AdNetwork* net = Network()) net->SetRequestConfiguration(config);
}

}  // namespace cb::ads
