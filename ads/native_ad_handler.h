#pragma once
// NativeAdHandler: the native ad panel. It loads one native ad on request,
// fills the panel (icon, headline, description) and shows it, and hides the
// panel on request. Reached through AdmobManager.nativeAdHandler.
//
// The panel's elements are plain objects for now; the icon's texture name
// and the two texts are kept in fields (adIconTextureName, adHeadlineText,
// adDescriptionText) for the raw image and text widgets of those objects.
#include <memory>
#include <string>

#include "platform/ads_sdk/native_ad.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace curbside {

class NativeAdHandler : public cb::Component {
  CB_COMPONENT(NativeAdHandler)
 public:
  static cb::Ref<NativeAdHandler> instance;
  std::shared_ptr<cb::ads::NativeAd> nativeAd;  // the last loaded ad

  // Set on the object.
  cb::Ref<cb::GameObject> AdIconTexture;
  cb::Ref<cb::GameObject> adChoiceTexture;  // not used
  cb::Ref<cb::GameObject> AdHeadline;
  cb::Ref<cb::GameObject> AdDescription;
  cb::Ref<cb::GameObject> AdLoaded;   // the filled panel
  cb::Ref<cb::GameObject> AdLoading;  // the placeholder until an ad has loaded

  // What the panel's widgets show.
  std::string adIconTextureName;
  std::string adHeadlineText;
  std::string adDescriptionText;

  void Start() override;
  /// Loads a new native ad; the panel fills and shows when it arrives.
  void RequestNativeAd();
  /// Deactivates the filled panel; the placeholder and the held ad stay.
  void Hide();

 private:
  void HandleNativeAdLoaded(std::shared_ptr<cb::ads::NativeAd> loaded);
};

}  // namespace curbside
