#include "platform/ads_sdk/ad_overlay_classes.h"

#include "platform/ads_sdk/ad_overlay_view.h"

namespace cb {

void RegisterAdOverlayClasses() { AdOverlayView::StaticClass(); }

}  // namespace cb
