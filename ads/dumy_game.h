#pragma once
// DumyGame: the ad test panel; each button asks the facade for one format.
#include "platform/core/component.h"

namespace curbside {

class DumyGame : public cb::Component {
  CB_COMPONENT(DumyGame)
 public:
  void ButtonShowBanner();
  void ButtonHideBanner();
  void ButtonShowInterestitial();
  void ButtonShowRewardVideo();
  void ButtonShowMediumBanner();
  void ButtonHideMediumBanner();
  void ButtonShowNative();
  void ButtonHideNative();
};

}  // namespace curbside
