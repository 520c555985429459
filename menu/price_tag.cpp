/*
 * Recolours a price and its button face each frame by comparing the stored coins with the price of
 * the item on show. Start keeps the scene's colours for Update to return to, and Affordable reads
 * price list and index from the live Menu, so a change of car or balance needs no call here.
 */
#include "menu/price_tag.h"

#include "menu/menu.h"
#include "platform/core/class_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"

CB_DEFINE_CLASS(PriceTag, cb::Component)
void PriceTag::Describe(cb::ClassBuilder<PriceTag>& c) {
  c.field("priceText", &PriceTag::priceText).field("face", &PriceTag::face).field("monsterCar", &PriceTag::monsterCar);
}

namespace {
const cb::Color kShort{0.93f, 0.22f, 0.2f, 1.f};
}  // namespace

void PriceTag::Start() {
  if (cb::Text* t = priceText.get()) priceColor_ = t->color;
  if (cb::Image* f = face.get()) faceColor_ = f->color;
}

bool PriceTag::Affordable() const {
  const Menu* menu = Menu::instance.get();
  if (!menu) return true;
  const std::vector<int>& prices = monsterCar ? menu->monstercarPriceVal : menu->price;
  const int index = monsterCar ? Menu::monstercarindex : menu->indexRallycar;
  if (index < 0 || index >= static_cast<int>(prices.size())) return true;
  return GameData::GetCoins() >= prices[static_cast<std::size_t>(index)];
}

void PriceTag::Update() {
  const bool ok = Affordable();
  if (cb::Text* t = priceText.get()) t->color = ok ? priceColor_ : kShort;
  // Scaled from the kept colour, not the current one, so frames don't darken it further: an opaque
  // white face stays at 0.55 grey, alpha 0.8.
  if (cb::Image* f = face.get())
    f->color = ok ? faceColor_ : cb::Color{cb::Vec3{faceColor_} * 0.55f, faceColor_.a * 0.8f};
}
