#include "tests/ads/ads_fixture.h"
#include "ads/ads_classes.h"
#include "platform/ui/ui_classes.h"
#include "tests/register_classes.h"

cb::Ref<Menu> Menu::instance;
int Menu::videosWatched = 0;

CB_DEFINE_CLASS(Menu, cb::Component)
void Menu::Describe(cb::ClassBuilder<Menu>& c) {
  c.field("instance", &Menu::instance).op("OnCallBackVideo", &Menu::OnCallBackVideo);
}

CB_TEST_REGISTERS(cb::RegisterUiClasses(); RegisterAdsClasses(); Menu::StaticClass(););
