#pragma once
// MobileAds: start-up of the ads SDK.
#include <functional>

#include "platform/ads_sdk/ad_types.h"

namespace cb::ads {

class MobileAds {
 public:
  /// Readies the SDK; `done` runs on the main thread later. Calling it again is harmless.
  static void Initialize(std::function<void(const InitializationStatus&)> done);
  /// Sets the test devices for every later request.
  static void SetRequestConfiguration(const RequestConfiguration& config);
};

}  // namespace cb::ads
