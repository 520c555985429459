/*
 * Plays out what follows a finished reward video: the coins paid, the level unlocked, the save
 * flag and the scene that comes next. Begin starts a level with a chosen number and purse, Ask
 * goes through the controller's own entry point so that the code lands in
 * AdsIAPBridge::rewardType, and CallBackVideoWatched then pays by that code. The table test runs
 * these steps in that order for each row and finishes with End. The other tests cover continuing
 * after a time-out, the subscription reward and the store page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "ads/ads_iap_bridge.h"
#include "dialogs/pop_up_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"
#include "ui/page_tween.h"

namespace curbside::test {
namespace {

// The next level payment drawn in 180..249 will be `value`: a seed found here,
// so the test holds with any standard library's distributions.
void NextPaymentWillBe(int value) {
  // The trial draw uses up the first number of the sequence, so a matching seed is set a second
  // time and the next draw repeats the value. The value must lie in 180..249, because only a match
  // ends the loop.
  for (std::uint64_t seed = 1;; ++seed) {
    cb::random::Seed(seed);
    if (cb::random::Range(180, 249) == value) {
      cb::random::Seed(seed);
      return;
    }
  }
}

bool ErrorLogged(const std::string& text) {
  const auto& h = cb::log::History();
  return std::any_of(h.begin(), h.end(),
                     [&](const cb::log::Line& l) { return l.level == cb::log::Level::Error && l.text == text; });
}

class VideoOutcomesTest : public LevelTest {
 protected:
  // The store is replaced before GameData writes to it, and level and coins are written before
  // StartLevel so that the level starts with them. canSaveLoad is static and a table row may leave
  // it true, so it is reset here.
  void Begin(int level, int coins) {
    cb::store::SetCurrent(cb::Store::OpenInMemory());  // every run from a fresh install
    GameData::SetIscarControlstutorialShow("true");
    GameData::canSaveLoad = false;
    GameData::SetLevel(level);
    GameData::SetCoins(coins);
    StartLevel();
    // The loading page outlives the scene it leaves, so the test can read it.
    loading = {&Obj("LoadingPanel"), &Obj("LoadingMsg")};
    for (auto& r : loading) engine.DontDestroyOnLoad(r.get());
    Run(1);
  }
  void End() {
    // These two objects were taken out of scene unloading by Begin, so they have to be destroyed
    // by hand; otherwise the next row would meet a second LoadingPanel and LoadingMsg.
    for (auto& r : loading) engine.Destroy(r.get());
    engine.RunFrames(1);
  }
  // What the level's own button does to ask for the video of that code.
  void Ask(int code, int multiplier) {
    // The multiplier matters to code 4 alone. The assertion after the switch proves that the
    // button recorded its code, which is what the later callback pays by.
    switch (code) {
      case 4: gm().CalimRewardCom(multiplier); break;
      case 5: gm().OnWatchToGetCoins(); break;
      case 7: gm().OnSaveMeCrash(); break;
      case 8: gm().XCoinsClaim(); break;
      case 9: gm().ButtonSkipLevel(); break;
      default: AdsIAPBridge::ShowRewardVideo(code); break;  // the menu's codes
    }
    ASSERT_EQ(AdsIAPBridge::rewardType, code);
  }
  // Compares against gm_msg, a copy of the controller's messages taken before the reward, because
  // the controller has gone with its scene by the time the tip is read.
  bool ShowsATip() {
    const std::string& tip = Obj("LoadingMsg").GetComponent<cb::Text>()->text;
    return Obj("LoadingPanel").activeSelf() && std::find(gm_msg.begin(), gm_msg.end(), tip) != gm_msg.end();
  }
  std::array<std::string, 8> gm_msg;
  std::array<cb::Ref<cb::GameObject>, 2> loading;
};

TEST_F(VideoOutcomesTest, EachCodeGrantsItsCoinsLevelAndScene) {
  const struct {
    int code, level, coinsAfter, levelAfter;
    bool unlocksNext, dropsSavePoint;
    const char* coinsText;  // the panel's coin text right after, or nullptr when not read
    const char* scene;
    double sceneAt;  // seconds after the reward
  } cases[] = {
      {4, 2, 700, 3, true, true, nullptr, "InGame", 1.0},  // multiplier 3 x 200
      {4, 3, 700, 3, true, true, nullptr, "InGame", 1.0},  // the last level again
      {5, 2, 600, 2, false, false, "600", "TestLevel", 6.0},   {7, 2, 100, 2, false, false, nullptr, "InGame", 0.0},
      {8, 2, 300, 2, false, false, "", "Menu", 1.0 + 5.1},  // the coin burst, then the menu
      {9, 2, 100, 3, true, true, nullptr, "InGame", 4.5},      {1, 2, 100, 2, false, false, nullptr, "TestLevel", 6.0},
      {2, 2, 100, 2, false, false, nullptr, "TestLevel", 6.0}, {3, 2, 100, 2, false, false, nullptr, "TestLevel", 6.0},
  };
  // Each row starts with 100 coins, so the code 4 rows end at 100 + 3 x 200 = 700, code 5 adds 500
  // and code 8 adds 200.
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " on level " + std::to_string(c.level));
    cb::log::Clear();
    Begin(c.level, 100);
    gm_msg = gm().msg;
    Ask(c.code, 3);
    // Both values are set to the opposite of what a reward should leave, so that clearing
    // rewardFor or dropping the save point shows as a change.
    gm().rewardFor = "pending";
    GameData::canSaveLoad = true;
    // Seeded after Ask, so that numbers drawn while asking cannot shift the payment.
    NextPaymentWillBe(200);
    AdsIAPBridge::CallBackVideoWatched();

    EXPECT_EQ(GameData::GetCoins(), c.coinsAfter) << "stored at once";
    EXPECT_EQ(GameData::GetLevel(), c.levelAfter);
    EXPECT_EQ(GameData::IsLevelUnlock(c.level + 1, GameData::currentMode), c.unlocksNext);
    EXPECT_EQ(GameData::canSaveLoad, !c.dropsSavePoint);
    if (c.coinsText) {
      EXPECT_EQ(gm().levlcomcoins->text, c.coinsText);
    }
    if (c.code == 4 || c.code == 7) {
      EXPECT_EQ(gm().rewardFor, "");
    }
    if (c.code == 4) {
      EXPECT_TRUE(ErrorLogged("Totalrewardcoins600"));
    }
    if (c.sceneAt > 0) {
      // Brackets the moment of the change: for sceneAt 1.0 the level is still there at 0.95 s and
      // the new scene is there at 1.05 s. Rows that name TestLevel show that nothing was loaded by
      // then.
      Run(c.sceneAt - 0.05);
      EXPECT_EQ(engine.SceneName(), "TestLevel");
      Run(0.1);
    } else {
      engine.RunFrames(1);
    }
    EXPECT_EQ(engine.SceneName(), c.scene);
    if (c.code == 4 || c.code == 9) {
      EXPECT_TRUE(ShowsATip());
    }
    End();
  }
}

TEST_F(VideoOutcomesTest, TheTimeVideoAfterATimeOutGivesSixtySeconds) {
  Begin(2, 0);
  // Two seconds on the clock and a run of 2.5 bring the time-out; the further second lets the
  // panel grow to full size.
  gm().levelTime = 2.f;  // whatever the level's own time was
  Run(2.5);
  ASSERT_TRUE(gm().isPageThere) << "timed out";
  Run(1);
  ASSERT_NEAR(Obj("SaveMePanel").transform().localScale().x, 1.f, 1e-4);
  gm().OnUseCoinsToContinue();
  EXPECT_TRUE(gm().isPageThere) << "no coins: the coins button does nothing";

  gm().OnWatchToContinue();
  AdsIAPBridge::CallBackVideoWatched();
  EXPECT_FALSE(gm().isPageThere);
  EXPECT_EQ(gm().levelTime, 60.f);
  EXPECT_FALSE(gm().stopTimer);
  EXPECT_EQ(gm().timerText->color, cb::Color(1.f, 1.f, 1.f, 1.f));
  EXPECT_TRUE(Obj("StartCarSound").GetComponent<cb::AudioSource>()->isPlaying());
  EXPECT_TRUE(Obj("Pedals").activeSelf()) << "the controls return";
  // One run checks two things: the panel has shrunk away, and the clock is counting again, from 60
  // to about 58.95.
  Run(1.05);
  EXPECT_NEAR(Obj("SaveMePanel").transform().localScale().x, 0.f, 1e-4);
  EXPECT_NEAR(gm().currentTime, 60.f - 1.05f, 0.05f);
  EXPECT_EQ(GameData::GetCoins(), 0);
  EXPECT_EQ(engine.SceneName(), "TestLevel");
}

TEST_F(VideoOutcomesTest, SubscriptionPaysAThousandWithOrWithoutThePopUp) {
  Begin(2, 5);
  gm().CallBackOnYouTubeSubscripe();
  EXPECT_EQ(GameData::GetCoins(), 1005) << "no pop-up in the level";
  cb::GameObject* popup = engine.CreateObject("PopUp");
  // The pop-up starts shrunk to nothing, and only its middle text is set, as that is the part read
  // below.
  popup->transform().SetLocalScale(cb::Vec3(0.f));
  auto* p = popup->AddComponent<PopUpManager>();
  p->destMTxt = engine.CreateObject("PopUpMiddle")->AddComponent<cb::Text>();
  gm().CallBackOnYouTubeSubscripe();
  EXPECT_EQ(GameData::GetCoins(), 2005);
  EXPECT_EQ(p->destMTxt->text, "You just rewarded some 1,000 coins for subscribing our channel");
}

TEST_F(VideoOutcomesTest, TheStorePageComesAndGoes) {
  Begin(2, 0);
  cb::GameObject* store = engine.CreateObject("StorePage");
  cb::GameObject* content = engine.CreateObject("StoreContent", store);
  TweenComponentDetail e;
  e.tweenObj = content;
  e.tweenDirection = TweenDirection::up;
  e.time = 0.5f;
  store->AddComponent<PageTween>()->tweeContents = {e};
  // The content starts where the tween hides it, 3048 up, so opening must bring it to the origin
  // and closing must take it back. Each 0.6 s run outlasts the 0.5 s tween.
  content->transform().SetLocalPosition(e.HiddenPosition());
  gm().storepage = store;
  gm().OnStore();
  Run(0.6);
  EXPECT_LT(glm::length(content->transform().localPosition()), 1e-3f);
  gm().ClouseStore();
  Run(0.6);
  EXPECT_NEAR(content->transform().localPosition().y, 3048.f, 1e-2);
  gm().storepage.reset();
  gm().OnStore();  // a level without a store page: nothing
}

}  // namespace
}  // namespace curbside::test
