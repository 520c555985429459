// The vehicle page of the menu: one vehicle on the stand at a time, the car
// mode switch, the play and lock panels, buying with coins and the start of a
// rewarded-video unlock.
#include "ads/ad_controller.h"
#include "dialogs/pop_up_manager.h"
#include "menu/menu.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "progress/counter_sum.h"
#include "progress/game_data.h"

namespace curbside {

namespace {

void SetActive(const cb::Ref<cb::GameObject>& obj, bool on) {
  if (cb::GameObject* g = obj.get()) g->SetActive(on);
}

// The entry of a table or list, or nothing when the number is outside it (a
// stored car mode or vehicle number the scene has no object for).
template <class T>
const T* Entry(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

int EntryOr0(const std::vector<int>& list, int index) {
  const int* v = Entry(list, index);
  return v ? *v : 0;
}

void SetCamIndex(const cb::Ref<cb::GameObject>& cam, int index) {
  if (cb::GameObject* g = cam.get())
    if (auto* anim = g->GetComponent<cb::Animator>()) anim->SetInteger("Index", index);
}

void Show(const cb::Ref<PageTween>& page) {
  if (PageTween* p = page.get()) p->TweenPage();
}

void Hide(const cb::Ref<PageTween>& page) {
  if (PageTween* p = page.get()) p->DeTweenPage();
}

void Message(PopUpManager::TypeOfButton b, PopUpManager::TypeOfMessage m) {
  if (PopUpManager* p = PopUpManager::instance.get()) p->SetMessage(b, m);
}

}  // namespace

void Menu::SetCarIndex() {
  if (GameData::GetCarMode() <= 2) indexRallycar = GameData::GetVehicleNo();
}

void Menu::SetCarMode() { ShowTapType(); }

void Menu::ShowTapType() {
  for (auto& t : tapType) SetActive(t, false);
  if (const auto* t = Entry(tapType, GameData::GetCarMode())) SetActive(*t, true);
}

void Menu::TweenPlayerSelection() {
  if (GameData::IsMonstercartutorialShow()) {
    SetActive(monstercartutorilpage, false);
  } else {
    SetActive(monstercartutorilpage, true);
    GameData::SetIsMonstercartutorialShow("true");  // shown on the first opening only
  }
  SetActive(defaultCar, false);
  SetCamIndex(cam, 1);
  currentPage = "PlayerSelection";
  Show(playerselectionPage);
  CheckPlayerDetail();
}

void Menu::DeTweenPlayerSelection() {
  SetCamIndex(cam, 0);
  Hide(playerselectionPage);
  Hide(unlockItem);
  Hide(lockItem);
}

void Menu::CheckPlayerDetail() {
  SetPlayerButtons();
  if (const auto* car = Entry(rallyCars, indexRallycar))
    if (cb::GameObject* g = car->get()) {
      g->transform().SetLocalPosition(cb::Vec3{1.3f, 2.15f, 2.f});
      g->SetActive(true);
    }
  if (cb::Text* t = priceText.get()) t->text = std::to_string(EntryOr0(price, indexRallycar));
  watchCount_ = CounterSum(EntryOr0(watchNTime, indexRallycar),
                           -static_cast<long long>(GameData::AlreadyWatchVideo(indexRallycar, "Car")));
  if (cb::Text* t = watchToUnlockCarNText.get()) t->text = std::to_string(watchCount_) + "X";
}

void Menu::SetPlayerButtons() {
  const int mode = GameData::GetCarMode();
  if (mode == 2 && !GameData::IsLevelUnlock(5, 1)) {
    // The second family opens with level 5.
    SetActive(messagePlayerUnlock, true);
    Hide(unlockItem);
    Hide(lockItem);
    return;
  }
  SetActive(messagePlayerUnlock, false);
  if (GameData::IsVehicleUnlock(indexRallycar, mode)) {
    Show(unlockItem);
    Hide(lockItem);
  } else {
    Hide(unlockItem);
    Show(lockItem);
  }
}

void Menu::OnNextPlayer() {
  OnClick();
  if (indexRallycar > 16) return;
  if (const auto* car = Entry(rallyCars, indexRallycar)) SetActive(*car, false);
  ++indexRallycar;
  CheckPlayerDetail();
}

void Menu::OnPrePlayer() {
  OnClick();
  if (indexRallycar < 2) return;
  if (const auto* car = Entry(rallyCars, indexRallycar)) SetActive(*car, false);
  --indexRallycar;
  CheckPlayerDetail();
}

void Menu::OnTapCars(int mode) {
  OnClick();
  if (const auto* car = Entry(rallyCars, indexRallycar)) SetActive(*car, false);
  GameData::SetCarMode(mode);
  cb::log::Error("carmod" + std::to_string(mode));
  ShowTapType();
  CheckPlayerDetail();
}

void Menu::OnPlayAt_Player() {
  OnClick();
  GameData::SetVehicleNo(indexRallycar);
  GameData::SetCarMode(1);  // whichever family is highlighted
  GameData::Mostercarselected = false;
  DeTweenPlayerSelection();
  StartRoutine(LoadGame());
}

void Menu::BuyCarusingCoins() {
  const int coins = GameData::GetCoins();
  const int cost = EntryOr0(price, indexRallycar);
  if (coins >= cost) {
    GameData::SetCoins(CounterSum(coins, -static_cast<long long>(cost)));
    Message(PopUpManager::TypeOfButton::yesNo, PopUpManager::TypeOfMessage::playerIsUnlock_Succ);
    GameData::UnLockVehicle(indexRallycar, GameData::GetCarMode());
    CheckPlayerDetail();
  }
  UpdateCurrency();
}

void Menu::OnWatchToUnlockCar() {
  valReward = 2;
  rewardFor = "Car";
  if (AdController* ads = AdController::instance.get()) ads->ButtonShowRewardVideo(2);
  watchCount_ = CounterSum(EntryOr0(watchNTime, indexRallycar),
                           -static_cast<long long>(GameData::AlreadyWatchVideo(indexRallycar, "Car")));
  if (cb::Text* t = watchToUnlockCarNText.get()) t->text = std::to_string(watchCount_) + "X";
  Message(PopUpManager::TypeOfButton::retry, PopUpManager::TypeOfMessage::pleaseWait);
}

void Menu::UnlockUpgradeByVideo(int) { OnWatchToUnlockCar(); }

}  // namespace curbside
