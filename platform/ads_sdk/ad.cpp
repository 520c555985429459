#include "platform/ads_sdk/ad.h"

#include "platform/ads_sdk/ad_network.h"

namespace cb::ads {

namespace {
std::uint64_t g_nextId = 1;  // ads are made on the main thread only
}

Ad::Ad(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)), id_(g_nextId++) {}

void Ad::Deliver(const Delivery& d) {
  switch (d.kind) {
    case Delivery::Kind::Loaded: state_ = AdState::Loaded; break;
    case Delivery::Kind::FailedToLoad: state_ = AdState::FailedToLoad; break;
    case Delivery::Kind::Opened: state_ = AdState::Shown; break;
    case Delivery::Kind::Closed: state_ = AdState::Closed; break;
    default: break;
  }
  Dispatch(d);
}

void Ad::StartLoad(const AdRequest& request) {
  AdNetwork* net = Network();
  if (!net) return;
  state_ = AdState::Loading;
  net->Load(shared_from_this(), request);
}

void Ad::StartShow() {
  if (AdNetwork* net = Network()) net->Show(shared_from_this());
}

}  // namespace cb::ads
