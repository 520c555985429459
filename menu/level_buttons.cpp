/*
 * Draws one level button from the progress in GameData and forwards its click to Menu. Start sets
 * the stars and the lock look and hooks the button; after that the look changes when CheckLock is
 * called, as Menu does after a video unlock. CheckLock leaves the stars alone.
 */
#include "menu/level_buttons.h"

#include <algorithm>

#include "menu/menu.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "progress/game_data.h"

namespace curbside {

CB_DEFINE_CLASS(LevelButtons, cb::Component)
void LevelButtons::Describe(cb::ClassBuilder<LevelButtons>& c) {
  c.field("stars", &LevelButtons::stars)
      .field("lockObj", &LevelButtons::lockObj)
      .field("unlockObj", &LevelButtons::unlockObj)
      .field("levelText", &LevelButtons::levelText)
      .field("levelBest", &LevelButtons::levelBest)
      .field("levelNo", &LevelButtons::levelNo)
      .field("watchText", &LevelButtons::watchText)
      .op("OnLevelClick", &LevelButtons::OnLevelClick)
      .op("CheckLock", &LevelButtons::CheckLock)
      .op("SetStar", &LevelButtons::SetStar)
      .op("OnModeChage", &LevelButtons::OnModeChage);
}

namespace {

Menu* FindMenu() {
  if (Menu* m = Menu::instance.get()) return m;
  return cb::Engine::Get().FindObjectOfType<Menu>();
}

void SetActive(const cb::Ref<cb::GameObject>& obj, bool on) {
  if (cb::GameObject* g = obj.get()) g->SetActive(on);
}

}  // namespace

void LevelButtons::Start() {
  SetStar();
  CheckLock();
  if (auto* button = gameObject().GetComponent<cb::Button>()) {
    cb::Ref<LevelButtons> self(this);
    // The listener holds a Ref and resolves it at click time, so a click after this object is gone
    // does nothing, and levelNo is read as it is then.
    button->onClick.AddListener([self] {
      if (LevelButtons* b = self.get()) b->OnLevelClick(b->levelNo);
    });
  }
}

void LevelButtons::OnLevelClick(int level) {
  if (Menu* menu = FindMenu()) menu->OnLevelClick(level, this);
  cb::log::Info("OnClick");
}

void LevelButtons::CheckLock() {
  if (GameData::IsLevelUnlock(levelNo, GameData::currentMode)) {
    SetActive(lockObj, false);
    SetActive(unlockObj, true);
    if (cb::Text* t = watchText.get()) t->gameObject().SetActive(false);
  } else {
    SetActive(lockObj, true);
    if (cb::Text* t = watchText.get()) t->gameObject().SetActive(true);
  }
  if (cb::Text* t = levelText.get()) t->text = "Level " + std::to_string(levelNo);
  if (cb::Text* t = levelBest.get()) t->text = std::to_string(GameData::GetLevelBest(levelNo, 1));
  if (cb::Text* t = watchText.get()) {
    // The full count of the table, not the videos still missing.
    const Menu* menu = FindMenu();
    const std::vector<int>* table = menu ? &menu->levelWatchCount : nullptr;
    // The level number itself is the index: with the menu's default table, level 5 reads 4 and
    // shows "Watch 4X". A number outside the table leaves the caption as it was.
    if (table && levelNo >= 0 && static_cast<std::size_t>(levelNo) < table->size())
      t->text = "Watch " + std::to_string((*table)[static_cast<std::size_t>(levelNo)]) + "X";
  }
}

void LevelButtons::SetStar() {
  // All stars go off first, so a refresh with a lower count leaves none lit from before.
  for (auto& s : stars) SetActive(s, false);
  const int earned = GameData::GetCurrentLevelStar(levelNo, GameData::currentMode);
  // Keeps the loop inside the list: 5 earned with three star objects lights 3, and a negative
  // count lights none.
  const int shown = std::clamp(earned, 0, static_cast<int>(stars.size()));
  for (int i = 0; i < shown; ++i) SetActive(stars[static_cast<std::size_t>(i)], true);
}

void LevelButtons::OnModeChage(int) { CheckLock(); }

}  // namespace curbside
