// The level list of the menu: choosing a level, unlocking one by rewarded
// videos, and scrolling the list once per visit to the last chosen level.
#include "ads/ads_iap_bridge.h"
#include "dialogs/pop_up_manager.h"
#include "menu/level_buttons.h"
#include "menu/menu.h"
#include "platform/core/engine.h"
#include "progress/game_data.h"

namespace curbside {

void Menu::OnLevelClick(int levelNo, LevelButtons* lb) {
  OnClick();
  levelToUnlock = levelNo;
  CurrentlevelBtn = lb;
  if (GameData::IsLevelUnlock(levelNo, 1)) {
    GameData::SetLevel(levelNo);
    if (PageTween* p = levelSelectPage.get()) p->DeTweenPage();
    Invoke("TweenPlayerSelection", 0.65f);
    return;
  }
  valReward = 1;
  rewardFor = "Level";
  AdsIAPBridge::ShowRewardVideo(1);
}

void Menu::CallBackUnlockLevelByVideo() {
  GameData::UnlockLevel(levelToUnlock, GameData::currentMode);
  // Inactive buttons too: they do not refresh when they are shown again.
  for (LevelButtons* b : cb::Engine::Get().FindObjectsOfType<LevelButtons>(true)) b->CheckLock();
  if (PopUpManager* p = PopUpManager::instance.get())
    p->SetMessage(PopUpManager::TypeOfButton::yesNo, PopUpManager::TypeOfMessage::levelisUnlock_Succ);
}

void Menu::TweenLevelSelection() {
  currentPage = "LevelSelection";
  SetPosition();
  if (PageTween* p = levelSelectPage.get()) p->TweenPage();
}

void Menu::SetPosition() {
  if (isSetAlready) return;
  isSetAlready = true;
  cb::RectTransform* content = contentLevelSelection.get();
  if (!content) return;
  // Two levels to a step of the list; the first two and those past 16 keep the scene's place.
  static const float kOffsets[] = {-700, -1419, -2055, -2675, -3411, -3988, -4600};
  const int level = GameData::GetLevel();
  if (level < 3 || level > 16) return;
  content->SetAnchoredPosition({kOffsets[(level - 3) / 2], 0.f});
}

}  // namespace curbside
