#include "tests/ads/ads_fixture.h"

cb::Ref<Menu> Menu::instance;
int Menu::videosWatched = 0;

CB_DEFINE_CLASS(Menu, cb::Component)
void Menu::Describe(cb::ClassBuilder<Menu>& c) {
  c.field("instance", &Menu::instance).op("OnCallBackVideo", &Menu::OnCallBackVideo);
}
