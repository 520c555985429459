#pragma once
// NativeAd: the assets of one loaded native ad, which the game draws in a
// panel of its own. Objects registered as the ad's elements take the
// player's taps as clicks on the ad.
#include <string>

#include "platform/ads_sdk/ad_types.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace cb::ads {

class NativeAd {
 public:
  explicit NativeAd(NativeContent content) : content_(std::move(content)) {}

  /// Name of the texture resource that holds the ad's icon.
  const std::string& GetIconTexture() const { return content_.iconTexture; }
  const std::string& GetHeadlineText() const { return content_.headline; }
  const std::string& GetBodyText() const { return content_.body; }

  /// Registers the object that shows the icon; false when there is no such object.
  bool RegisterIconImageGameObject(GameObject* obj) { return Register(iconObject_, obj); }
  /// Registers the object that shows the headline; false when there is no such object.
  bool RegisterHeadlineTextGameObject(GameObject* obj) { return Register(headlineObject_, obj); }
  /// Registers the object that shows the body text; false when there is no such object.
  bool RegisterBodyTextGameObject(GameObject* obj) { return Register(bodyObject_, obj); }

  GameObject* iconObject() const { return iconObject_.get(); }
  GameObject* headlineObject() const { return headlineObject_.get(); }
  GameObject* bodyObject() const { return bodyObject_.get(); }

 private:
  static bool Register(Ref<GameObject>& slot, GameObject* obj) {
    if (!obj) return false;
    slot = obj;
    return true;
  }
  NativeContent content_;
  Ref<GameObject> iconObject_;
  Ref<GameObject> headlineObject_;
  Ref<GameObject> bodyObject_;
};

}  // namespace cb::ads
