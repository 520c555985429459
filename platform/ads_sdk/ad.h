#pragma once
// Ad: what every ad of the SDK shares. An ad is owned through a shared_ptr;
// the network keeps one too while it loads or shows it, so an ad dropped by
// its owner still receives the events it is waiting for. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_types.h"

namespace cb::ads {

enum class AdState { Idle, Loading, Loaded, FailedToLoad, Shown, Closed };

/// One event the network hands to an ad, on the main thread.
struct Delivery {
  enum class Kind { Loaded, FailedToLoad, Opened, Closed, FailedToShow, EarnedReward, Impression, Paid };
  Kind kind = Kind::Loaded;
  AdError error;         // FailedToLoad, FailedToShow
  Reward reward;         // EarnedReward
  AdValue value;         // Paid
  NativeContent native;  // Loaded (native ads)
};

class Ad : public std::enable_shared_from_this<Ad> {
 public:
  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  AdState state() const { return state_; }
  /// A number no other ad of the process has.
  std::uint64_t id() const { return id_; }

  /// Called by the network on the main thread: moves the state on and fires the matching event.
  void Deliver(const Delivery& d);

 protected:
  Ad(AdFormat format, std::string adUnitId);
  /// Hands the ad to the current network to load; with no network nothing follows.
  void StartLoad(const AdRequest& request);
  /// Hands the ad to the current network to show full screen.
  void StartShow();
  /// Fires the event of one delivery (the state has already moved on).
  virtual void Dispatch(const Delivery& d) = 0;

 private:
  AdFormat format_;
  std::string adUnitId_;
  AdState state_ = AdState::Idle;
  std::uint64_t id_;
};

}  // namespace cb::ads
