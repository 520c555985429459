#include "tests/dialogs/fake_menu.h"

#include "platform/core/class_builder.h"
#include "dialogs/dialog_classes.h"
#include "platform/ui/ui_classes.h"
#include "tests/register_classes.h"

namespace fake {

cb::Ref<Menu> Menu::instance;

CB_DEFINE_CLASS(Menu, cb::Component)
void Menu::Describe(cb::ClassBuilder<Menu>& c) {
  c.field("instance", &Menu::instance)
      .field("indexRallycar", &Menu::indexRallycar)
      .op("OnShop", &Menu::OnShop)
      .op("OnWatchToGetCoins", &Menu::OnWatchToGetCoins)
      .op("OnWatchToUnlockCar", &Menu::OnWatchToUnlockCar);
}

}  // namespace fake

CB_TEST_REGISTERS(cb::RegisterUiClasses(); RegisterDialogClasses(); fake::Menu::StaticClass(););
