#pragma once
// AdNetwork: the backend behind the SDK's ads (a simulated test network on
// the desktop; a phone's ads SDK on a device). It takes requests on the main
// thread and hands every event back on the main thread, at the start of a frame.
#include <functional>
#include <memory>

#include "platform/ads_sdk/ad_types.h"

namespace cb::ads {

class Ad;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  /// Readies the network; `done` runs on the main thread at the start of a later frame.
  virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;
  /// Sets who gets test ads, for every later request.
  virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
  /// Loads `ad`: exactly one Loaded or FailedToLoad delivery follows.
  virtual void Load(std::shared_ptr<Ad> ad, const AdRequest& request) = 0;
  /// Shows a loaded full-screen ad: Opened (and Closed once the player closes it), or FailedToShow.
  virtual void Show(std::shared_ptr<Ad> ad) = 0;
};

/// The network the SDK's ads talk to; nullptr when none (requests are then dropped, no event follows).
AdNetwork* Network();
/// Sets the network (nullptr: none). The caller keeps it alive while it is set.
void SetNetwork(AdNetwork* network);

}  // namespace cb::ads
