#include "menu/menu_classes.h"

#include "menu/bonus_badge_image.h"
#include "menu/level_buttons.h"
#include "menu/loade_scene.h"
#include "menu/menu.h"
#include "menu/rotate_car.h"

void RegisterMenuClasses() {
  BonusBadgeImage::StaticClass();
  LevelButtons::StaticClass();
  LoadeScene::StaticClass();
  Menu::StaticClass();
  RotateCar::StaticClass();
}
