// The monster-car garage of the menu. Its pages and buttons are in the scene;
// the garage's own behaviour comes with the monster cars, so for now its
// operations are in place and do nothing.
#include "menu/menu.h"

void Menu::OnMonstercars() {}
void Menu::DetweenMonstercarselection() {}
void Menu::OnMonstercarSlectionClose() {}
void Menu::OnCarInMonsterselection() { OnMonstercarSlectionClose(); }
void Menu::CheckMonstercarsDetials() {}
void Menu::NextMonstercar() {}
void Menu::preMonstercar() {}
void Menu::Purchasemonstercar() {}
void Menu::PlayOnmonstercar() {}
