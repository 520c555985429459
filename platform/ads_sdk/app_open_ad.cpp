#include "platform/ads_sdk/app_open_ad.h"

namespace cb::ads {

AppOpenAd::AppOpenAd(std::string adUnitId, ScreenOrientation orientation, LoadCallback done)
    : Ad(AdFormat::AppOpen, std::move(adUnitId)), orientation_(orientation), done_(std::move(done)) {}

void AppOpenAd::Load(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request, LoadCallback done) {
  std::shared_ptr<AppOpenAd> ad(new AppOpenAd(std::move(adUnitId), orientation, std::move(done)));
  ad->StartLoad(request);
}

void AppOpenAd::Show() { StartShow(); }

void AppOpenAd::Dispatch(const Delivery& d) {
  switch (d.kind) {
    case Delivery::Kind::Loaded:
    case Delivery::Kind::FailedToLoad: {
      LoadCallback done = std::move(done_);  // once per load
      done_ = nullptr;
      if (!done) break;
      if (d.kind == Delivery::Kind::Loaded)
        done(std::static_pointer_cast<AppOpenAd>(shared_from_this()), nullptr);
      else
        done(nullptr, &d.error);
      break;
    }
    case Delivery::Kind::Opened: onAdPresented.Invoke(); break;
    case Delivery::Kind::Impression: onAdImpressionRecorded.Invoke(); break;
    case Delivery::Kind::Paid: onAdPaid.Invoke(d.value); break;
    case Delivery::Kind::Closed: onAdDismissed.Invoke(); break;
    case Delivery::Kind::FailedToShow: onAdFailedToPresent.Invoke(d.error); break;
    default: break;
  }
}

}  // namespace cb::ads
