#include "menu/vehicle_info.h"

#include "menu/menu.h"
#include "platform/core/class_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"

CB_DEFINE_CLASS(VehicleInfo, cb::Component)
void VehicleInfo::Describe(cb::ClassBuilder<VehicleInfo>& c) {
  c.field("nameText", &VehicleInfo::nameText)
      .field("speedBar", &VehicleInfo::speedBar)
      .field("accelerationBar", &VehicleInfo::accelerationBar)
      .field("handlingBar", &VehicleInfo::handlingBar);
}

const VehicleInfo::Car* VehicleInfo::Shown() const {
  const Menu* menu = Menu::instance.get();
  if (!menu) return nullptr;
  const int mode = GameData::GetCarMode() == 2 ? 2 : 1;
  for (const Car& c : cars)
    if (c.mode == mode && c.number == menu->indexRallycar) return &c;
  return nullptr;
}

void VehicleInfo::Update() {
  const Car* car = Shown();
  if (cb::Text* t = nameText.get()) t->text = car ? car->name : "";
  auto bar = [](const cb::Ref<cb::Image>& ref, float v) {
    if (cb::Image* i = ref.get()) i->fillAmount = v;
  };
  bar(speedBar, car ? car->speed : 0.f);
  bar(accelerationBar, car ? car->acceleration : 0.f);
  bar(handlingBar, car ? car->handling : 0.f);
}
