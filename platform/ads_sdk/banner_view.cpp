/*
 * Turns deliveries into the banner's events and derives whether it is on screen from three flags:
 * the first load sets one for good, Show and Hide switch another, and Destroy sets the last, after
 * which deliveries are dropped.
 */
#include "platform/ads_sdk/banner_view.h"

namespace cb::ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : Ad(AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

void BannerView::LoadAd(const AdRequest& request) { StartLoad(request); }

bool BannerView::visible() const { return loadedOnce_ && !hidden_ && !destroyed_; }

void BannerView::Dispatch(const Delivery& d) {
  if (destroyed_) return;
  switch (d.kind) {
    case Delivery::Kind::Loaded:
      // Set before the handlers run, so visible() already counts the load inside onAdLoaded.
      loadedOnce_ = true;
      onAdLoaded.Invoke();
      break;
    case Delivery::Kind::FailedToLoad: onAdFailedToLoad.Invoke(d.error); break;
    case Delivery::Kind::Opened: onAdOpening.Invoke(); break;
    case Delivery::Kind::Closed: onAdClosed.Invoke(); break;
    default: break;
  }
}

}  // namespace cb::ads
