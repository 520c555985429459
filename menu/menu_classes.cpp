/*
 * Asks each menu component class for its StaticClass, which registers it; a component added to the
 * menu needs its include and its own call here to be part of this registration.
 */
#include "menu/menu_classes.h"

#include "menu/bonus_badge_image.h"
#include "menu/level_buttons.h"
#include "menu/loade_scene.h"
#include "menu/menu.h"
#include "menu/rotate_car.h"
#include "menu/price_tag.h"
#include "menu/records_page.h"
#include "menu/share_button.h"
#include "menu/text_page.h"
#include "menu/vehicle_info.h"

void RegisterMenuClasses() {
  BonusBadgeImage::StaticClass();
  LevelButtons::StaticClass();
  LoadeScene::StaticClass();
  Menu::StaticClass();
  RotateCar::StaticClass();
  PriceTag::StaticClass();
  RecordsPage::StaticClass();
  ShareButton::StaticClass();
  TextPage::StaticClass();
  VehicleInfo::StaticClass();
}
