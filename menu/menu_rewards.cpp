// What the menu grants for rewarded videos, the channel reward and the rate
// pop-up. The grants come with the rewarded videos of the menu; for now the
// operations are in place and grant nothing.
#include "ads/ads_iap_bridge.h"
#include "menu/menu.h"

void Menu::OnWatchToGetCoins() {}
void Menu::ShowRewardVideo(int val) { AdsIAPBridge::ShowRewardVideo(val); }
void Menu::OnCallBackVideo() {}
void Menu::OnCallBackVideo2() {}
void Menu::CallBackOnYouTubeSubscripe() {}
void Menu::OnClaimDailyReward() {}
void Menu::ErrorLoadingRate() {}
void Menu::OnRateStar(int) {}
void Menu::CloseRate() {}
