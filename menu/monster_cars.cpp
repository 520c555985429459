// The monster-car garage of the menu: a fade covers the switch to the garage
// camera, the player steps through the monster cars, unlocks one once the
// balance reaches its price (the coins are kept) and plays with an unlocked one.
#include "menu/menu.h"
#include "platform/tween/tween.h"
#include "progress/game_data.h"

namespace curbside {

namespace {

void SetActive(const cb::Ref<cb::GameObject>& obj, bool on) {
  if (cb::GameObject* g = obj.get()) g->SetActive(on);
}

void Show(const cb::Ref<PageTween>& page) {
  if (PageTween* p = page.get()) p->TweenPage();
}

void Hide(const cb::Ref<PageTween>& page) {
  if (PageTween* p = page.get()) p->DeTweenPage();
}

// The garage's buttons grow and shrink with one short scale tween.
void ButtonTween(const cb::Ref<cb::GameObject>& obj, cb::Vec3 to) {
  if (cb::GameObject* g = obj.get())
    cb::Tween::ScaleTo(*g, {.target = to, .time = 0.25f, .delay = 0.f, .ease = cb::Ease::InCirc, .isLocal = true});
}

// The buttons leave the garage: the unlock button flattens, the play button narrows.
void HideButtons(const cb::Ref<cb::GameObject>& purchase, const cb::Ref<cb::GameObject>& play) {
  ButtonTween(purchase, {1.f, 0.f, 1.f});
  ButtonTween(play, {0.f, 1.f, 1.f});
  SetActive(purchase, false);
  SetActive(play, false);
}

}  // namespace

void Menu::OnMonstercars() {
  SetActive(fadeobj, true);
  DeTweenPlayerSelection();
  Hide(unlockItem);
  Hide(lockItem);
  openMonstercarsRoutine = StartRoutine(OpenMonstercarsRoutine());
  if (cb::GameObject* t = monstercartutorilpage.get(); t && t->activeSelf()) t->SetActive(false);
  currentPage = "MonstercarSelection";
}

cb::Routine Menu::OpenMonstercarsRoutine() {
  DeTweenPlayerSelection();
  co_await cb::Wait(0.5f);
  SetActive(monstercarsgaragecam, true);
  SetActive(fadeobj, false);
  co_await cb::Wait(0.3f);
  Show(monstercarspage);
  CheckMonstercarsDetials();
}

void Menu::DetweenMonstercarselection() {
  // A close while the garage is still opening would otherwise bring the
  // garage camera and page back over the vehicle page.
  StopRoutine(openMonstercarsRoutine);
  openMonstercarsRoutine = {};
  SetActive(fadeobj, true);
  StartRoutine(CloseMonstercarsRoutine());
}

cb::Routine Menu::CloseMonstercarsRoutine() {
  HideButtons(purchasebutton, playbotton);
  Hide(monstercarspage);
  co_await cb::Wait(0.1f);
  SetActive(monstercarsgaragecam, false);
  co_await cb::Wait(0.5f);
  SetActive(fadeobj, false);
  TweenPlayerSelection();
}

void Menu::OnMonstercarSlectionClose() {
  DetweenMonstercarselection();
  Invoke("TweenPlayerSelection", 0.465f);
}

void Menu::OnCarInMonsterselection() { OnMonstercarSlectionClose(); }

void Menu::CheckMonstercarsDetials() {
  const int i = monstercarindex;
  for (std::size_t k = 0; k < monstercars.size(); ++k) SetActive(monstercars[k], static_cast<int>(k) == i);
  if (cb::Text* t = monstercarPrice.get()) {
    const bool known = i >= 0 && static_cast<std::size_t>(i) < monstercarPriceVal.size();
    t->text = std::to_string(known ? monstercarPriceVal[static_cast<std::size_t>(i)] : 0);
  }
  if (GameData::IsMonstercarUnlock(i)) {
    SetActive(playbotton, true);
    ButtonTween(purchasebutton, {1.f, 0.f, 1.f});
    ButtonTween(playbotton, {1.f, 1.f, 1.f});
    SetActive(purchasebutton, false);
  } else {
    SetActive(purchasebutton, true);
    ButtonTween(purchasebutton, {1.f, 1.f, 1.f});
    ButtonTween(playbotton, {0.f, 1.f, 1.f});
    SetActive(playbotton, false);
  }
}

void Menu::NextMonstercar() {
  if (monstercarindex < static_cast<int>(monstercars.size()) - 1) ++monstercarindex;
  CheckMonstercarsDetials();
}

void Menu::preMonstercar() {
  if (monstercarindex >= 2) --monstercarindex;
  CheckMonstercarsDetials();
}

void Menu::Purchasemonstercar() {
  const int i = monstercarindex;
  if (i < 0 || static_cast<std::size_t>(i) >= monstercarPriceVal.size()) return;
  if (GameData::GetCoins() >= monstercarPriceVal[static_cast<std::size_t>(i)]) {
    GameData::UnLockMonsterCar(i);
    CheckMonstercarsDetials();
  }
}

void Menu::PlayOnmonstercar() {
  if (!GameData::IsMonstercarUnlock(monstercarindex)) return;
  Hide(monstercarspage);
  HideButtons(purchasebutton, playbotton);
  GameData::SetCarMode(3);
  GameData::SetMonsterVehicleNo(monstercarindex);
  GameData::Mostercarselected = true;
  StartRoutine(LoadGame());
}

}  // namespace curbside
