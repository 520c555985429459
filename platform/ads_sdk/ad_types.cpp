#include "platform/ads_sdk/ad_types.h"

namespace cb::ads {

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::AppOpen: return "App open";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Native: return "Native";
  }
  return "?";
}

int AdWidth(AdSize size) { return size == AdSize::Banner ? 320 : 300; }
int AdHeight(AdSize size) { return size == AdSize::Banner ? 50 : 250; }

const char* PositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
  }
  return "?";
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

}  // namespace cb::ads
