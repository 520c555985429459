/*
 * Looks up the Image on its own object, enables it and sets its sprite to badgePicture; without an
 * Image nothing happens.
 */
#include "menu/bonus_badge_image.h"

#include "platform/core/class_builder.h"
#include "platform/ui/image.h"

namespace curbside {

CB_DEFINE_CLASS(BonusBadgeImage, cb::Component)
void BonusBadgeImage::Describe(cb::ClassBuilder<BonusBadgeImage>& c) {
  c.field("badgePicture", &BonusBadgeImage::badgePicture);
}

void BonusBadgeImage::Awake() {
  if (auto* img = gameObject().GetComponent<cb::Image>()) {
    img->SetEnabled(true);
    img->sprite = badgePicture;
  }
}

}  // namespace curbside
