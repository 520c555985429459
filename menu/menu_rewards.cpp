// What the menu grants for rewarded videos, the channel reward and the rate
// pop-up.
//
// Each unlock run asks for one video at a time; every earned video is stored
// for its level or vehicle at once, so a run broken off (no video ready, a
// video closed early) picks up where it stopped, in this visit or a later one.
// Whether an item unlocks is decided by its own stored count: videos earned for
// one level or vehicle never pay towards another.
#include "ads/ad_controller.h"
#include "ads/ads_iap_bridge.h"
#include "dialogs/pop_up_manager.h"
#include "menu/level_buttons.h"
#include "menu/menu.h"
#include "platform/tween/tween.h"
#include "progress/counter_sum.h"
#include "progress/game_data.h"

namespace curbside {

namespace {

constexpr int kCoinsPerVideo = 500;
constexpr int kCoinsForSubscription = 1000;

int EntryOr0(const std::vector<int>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return 0;
  return list[static_cast<std::size_t>(index)];
}

void Message(PopUpManager::TypeOfButton b, PopUpManager::TypeOfMessage m) {
  if (PopUpManager* p = PopUpManager::instance.get()) p->SetMessage(b, m);
}

void ScaleRatePopUp(const cb::Ref<cb::GameObject>& popup, float to) {
  if (cb::GameObject* g = popup.get())
    cb::Tween::ScaleTo(*g, {.target = cb::Vec3{to}, .time = 0.25f, .delay = 0.f, .ease = cb::Ease::InCirc});
}

}  // namespace

void Menu::OnWatchToGetCoins() {
  OnClick();
  valReward = 3;
  rewardFor = "Coins";
  if (AdController* ads = AdController::instance.get()) ads->ButtonShowRewardVideo(3);
}

void Menu::ShowRewardVideo(int val) { AdsIAPBridge::ShowRewardVideo(val); }

cb::Routine Menu::AskForNextVideo(int val) {
  // Never from inside the reward callback: the ad that earned it is still closing.
  co_await cb::Wait(0.5f);
  ShowRewardVideo(val);
}

void Menu::OnCallBackVideo() {
  switch (valReward) {
    case 1: GrantLevelVideo(); break;
    case 2: GrantCarVideo(); break;
    case 3: GrantCoinsVideo(); break;
    default: break;
  }
}

void Menu::OnCallBackVideo2() {
  if (rewardFor == "Coins")
    GrantCoinsVideo();
  else if (rewardFor == "Level")
    GrantLevelVideo();
  else if (rewardFor == "Car")
    GrantCarVideo();
}

void Menu::GrantLevelVideo() {
  ++watchCount;
  const int watched = CounterSum(GameData::AlreadyWatchVideo(levelToUnlock, "Level"), 1);
  GameData::SetAlreadyWatchVideo(levelToUnlock, watched, "Level");
  if (LevelButtons* b = CurrentlevelBtn.get()) b->CheckLock();
  if (watched >= EntryOr0(levelWatchCount, levelToUnlock)) {
    // The pending reward stays as it is: the player did watch the video.
    CallBackUnlockLevelByVideo();
  } else {
    StartRoutine(AskForNextVideo(valReward));
  }
}

void Menu::GrantCarVideo() {
  ++watchCount;
  const int stored = GameData::AlreadyWatchVideo(indexRallycar, "Car");
  watchCount_ = CounterSum(EntryOr0(watchNTime, indexRallycar), -static_cast<long long>(stored));
  if (watchCount_ > 1) {
    GameData::SetAlreadyWatchVideo(indexRallycar, CounterSum(stored, 1), "Car");
    StartRoutine(AskForNextVideo(valReward));
  } else {
    // The video that unlocks the vehicle is not added to its stored count.
    if (PopUpManager* p = PopUpManager::instance.get()) p->OnClosePopUP();
    GameData::UnLockVehicle(indexRallycar, GameData::GetCarMode());
    valReward = 0;
    rewardFor = "";
    Message(PopUpManager::TypeOfButton::yesNo, PopUpManager::TypeOfMessage::playerIsUnlock_Succ);
    watchCount = 0;
    CheckPlayerDetail();
    if (VideoPopUp* v = videoPopUp.get()) v->Close();
  }
  if (cb::Text* t = watchToUnlockCarNText.get())
    t->text = std::to_string(CounterSum(EntryOr0(watchNTime, indexRallycar),
                                        -static_cast<long long>(GameData::AlreadyWatchVideo(indexRallycar, "Car")))) +
              "X";
}

void Menu::GrantCoinsVideo() {
  // The request stays pending: a further video earned without a new request pays again.
  GameData::SetCoins(CounterSum(GameData::GetCoins(), kCoinsPerVideo));
  Invoke("UpdateCurrency", 0.8f);
}

void Menu::CallBackOnYouTubeSubscripe() {
  GameData::SetCoins(CounterSum(GameData::GetCoins(), kCoinsForSubscription));
  Message(PopUpManager::TypeOfButton::ok, PopUpManager::TypeOfMessage::youtubsubsSucc);
  Invoke("UpdateCurrency", 0.8f);
}

void Menu::OnClaimDailyReward() {
  if (currentPage == "LevelSelection")
    TweenLevelSelection();
  else if (currentPage == "PlayerSelection")
    TweenPlayerSelection();
  else
    TweenMenu();
  UpdateCurrency();
}

void Menu::ErrorLoadingRate() { ScaleRatePopUp(ratepopup, 1.f); }

void Menu::OnRateStar(int val) {
  GameData::SetRateShow("true");
  // Exactly the stars up to the one chosen, also when the player rates again.
  for (std::size_t i = 0; i < fillstars.size(); ++i)
    if (cb::GameObject* g = fillstars[i].get()) g->SetActive(static_cast<int>(i) <= val);
  ScaleRatePopUp(ratepopup, 0.f);
}

void Menu::CloseRate() {
  GameData::SetRateShow("true");
  ScaleRatePopUp(ratepopup, 0.f);
}

}  // namespace curbside
