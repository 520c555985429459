#pragma once
// BannerView: a banner at a fixed place on the screen. Once loaded it shows
// by itself until hidden; Show and Hide only switch it on and off.
#include <memory>
#include <string>

#include "platform/ads_sdk/ad.h"
#include "platform/ads_sdk/event.h"

namespace cb::ads {

class BannerView : public Ad {
 public:
  /// A new banner view of a size at a screen position; nothing loads until LoadAd.
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);

  Event<> onAdLoaded;
  Event<const AdError&> onAdFailedToLoad;
  /// The player opened the banner's ad (a tap).
  Event<> onAdOpening;
  /// The player came back from the banner's ad.
  Event<> onAdClosed;

  /// Loads the banner: exactly one of onAdLoaded or onAdFailedToLoad follows.
  void LoadAd(const AdRequest& request);
  void Show() { hidden_ = false; }
  void Hide() { hidden_ = true; }
  /// Removes the banner for good.
  void Destroy() { destroyed_ = true; }

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool hidden() const { return hidden_; }
  bool destroyed() const { return destroyed_; }
  /// On screen: loaded, not hidden, not destroyed.
  bool visible() const;

 protected:
  void Dispatch(const Delivery& d) override;

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  AdSize size_;
  AdPosition position_;
  bool loadedOnce_ = false;  // a banner keeps showing its last ad
  bool hidden_ = false;
  bool destroyed_ = false;
};

}  // namespace cb::ads
