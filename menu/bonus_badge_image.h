#pragma once
// The menu's bonus badge: when created, it switches the image on its object on
// and shows the badge picture in it.
#include <string>

#include "platform/core/component.h"

namespace curbside {

class BonusBadgeImage : public cb::Component {
  CB_COMPONENT(BonusBadgeImage)
 public:
  std::string badgePicture = "bonus_badge";

  /// Turns the image on with the badge picture.
  void Awake() override;
};

}  // namespace curbside
