#pragma once
// A price on the vehicle page or in the monster garage that the player cannot
// pay is drawn as such: the price in red and its button dimmed. The button
// still answers a tap (the purchase itself says nothing when the coins are
// short), and nothing else changes.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace cb {
class Image;
class Text;
}  // namespace cb

class PriceTag : public cb::Component {
  CB_COMPONENT(PriceTag)
 public:
  cb::Ref<cb::Text> priceText;
  /// The button's face, dimmed while the price is out of reach.
  cb::Ref<cb::Image> face;
  /// The monster garage's price (of the monster car shown) instead of the vehicle page's.
  bool monsterCar = false;

  void Start() override;
  void Update() override;
  /// Whether the player's coins cover the price shown now (true when there is none).
  bool Affordable() const;

 private:
  cb::Color priceColor_{1.f};
  cb::Color faceColor_{1.f};
};
