// What an earned rewarded video grants inside a level, by reward code, and the
// level's other reward buttons: the coin-gift video, the channel subscription
// and the store page. Codes 1 to 3 belong to the menu and are ignored here.
#include <string>

#include "ads/ads_iap_bridge.h"
#include "dialogs/pop_up_manager.h"
#include "level/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "progress/counter_sum.h"
#include "progress/game_data.h"
#include "ui/page_tween.h"

namespace curbside {

namespace {

// The reward codes the level asks for.
constexpr int kComReward = 4;
constexpr int kCoins = 5;
constexpr int kTime = 6;
constexpr int kSavePlayer = 7;
constexpr int kXCoins = 8;
constexpr int kSkiplevel = 9;

void AdvanceLevel(const std::vector<cb::Ref<cb::GameObject>>& levels) {
  const int next = CounterSum(GameData::GetLevel(), 1);
  if (next < static_cast<int>(levels.size())) GameData::SetLevel(next);  // the last level is played again
}

PageTween* PageOf(const cb::Ref<cb::GameObject>& page) {
  cb::GameObject* g = page.get();
  return g ? g->GetComponent<PageTween>() : nullptr;
}

}  // namespace

void GameManager::OnCallBackVideo(int rewardCode) {
  switch (rewardCode) {
    case kComReward: {
      rewardFor.clear();
      DeTweenLevelCompleted();
      UnLockNextLevel();
      reward = cb::random::Range(180, 249);
      GameData::canSaveLoad = false;
      const int total = reward * valRewradCom;
      // Stored before the loading page, so leaving early keeps the coins.
      GameData::SetCoins(CounterSum(GameData::GetCoins(), total));
      HideAllInGameContent();
      AdvanceLevel(Levels);
      cb::log::Error("Totalrewardcoins" + std::to_string(total));
      Invoke("Loadelevel", 1.f);
      break;
    }
    case kCoins:
      GameData::SetCoins(CounterSum(GameData::GetCoins(), 500));
      UpdateCurrency();
      break;
    case kTime:
      if (cb::GameObject* page = saveMePanel.get()) {
        cb::TweenArgs a;
        a.target = cb::Vec3(0.f);
        a.time = 1.f;
        a.ease = cb::Ease::OutBounce;
        a.isLocal = true;
        a.axes = cb::TweenAxes::XY;
        cb::Tween::ScaleTo(*page, a);
      }
      SaveFor20Sec();
      ShowAllInGameContent();
      isPageThere = false;
      break;
    case kSavePlayer:
      rewardFor.clear();
      OnSaveMeCallBackContinue();
      break;
    case kXCoins:
      GameData::SetCoins(CounterSum(GameData::GetCoins(), 200));
      StartRoutine(AnimateCoins());
      break;
    case kSkiplevel:
      HideAllInGameContent();
      UnLockNextLevel();
      GameData::canSaveLoad = false;
      AdvanceLevel(Levels);
      StartRoutine(LoadLevelAgain());
      break;
    default: break;
  }
}

void GameManager::OnWatchToGetCoins() { AdsIAPBridge::ShowRewardVideo(kCoins); }

void GameManager::Loadelevel() {
  if (cb::GameObject* g = loadingPanel.get()) g->SetActive(true);
  if (cb::Text* t = loadingMsg.get())
    t->text = msg[static_cast<std::size_t>(cb::random::Range(0, static_cast<int>(msg.size()) - 1))];
  cb::Engine::Get().LoadScene("InGame");
}

void GameManager::CallBackOnYouTubeSubscripe() {
  GameData::SetCoins(CounterSum(GameData::GetCoins(), 1000));
  if (PopUpManager* p = PopUpManager::instance.get())
    p->SetMessage(PopUpManager::TypeOfButton::ok, PopUpManager::TypeOfMessage::youtubsubsSucc);
}

void GameManager::OnStore() {
  if (PageTween* p = PageOf(storepage)) p->TweenPage();
}

void GameManager::ClouseStore() {
  if (PageTween* p = PageOf(storepage)) p->DeTweenPage();
}

}  // namespace curbside
