// The menu shell: pages and their delays, the first page, the back key, coins,
// music, the click sound and the loading sequence, on the scene the game builds.
#include "menu/menu.h"

#include <algorithm>

#include "menu/bonus_badge_image.h"
#include "menu/loade_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "tests/menu/menu_fixture.h"

namespace curbside {

namespace {

using MenuTest = MenuFixture;

// The element that shows each page on screen.
std::string ElementOf(const std::string& page) {
  if (page == "Menu") return "MenuTopBar";
  if (page == "Settings") return "SettingsPanel";
  if (page == "Shop") return "StorePanel";
  if (page == "LevelSelection") return "LevelSelectPanel";
  // Every name not listed above lands here, "PlayerSelection" among them. A new page needs a line
  // of its own, or its checks would look at the vehicle page's top bar.
  return "PlayerSelectionTopBar";
}

// Each row is timed to the frame: the page name must still be the old one a frame before the delay
// ends and the new one on the frame it ends. With 36 frames, the 0.1 s run is 6 frames, 36 - 7 =
// 29 more make 35, and the last single frame makes 36. A row's count therefore has to be at least
// 7.
TEST_F(MenuTest, EachPageOperationOpensItsPageAfterItsDelay) {
  struct Case {
    std::string from;  // "Shop<X" is the shop opened from X
    std::string op;
    std::string to;
    int frames;  // 1/60 s each
  };
  // A delay that is not a whole number of frames ends on the next one: 0.465 s is 27.9 frames, so
  // that call is due on frame 28.
  const Case cases[] = {
      {"Menu", "OnPlayAtMenu", "LevelSelection", 36},
      {"Menu", "OnSettingOpen", "Settings", 15},
      {"Settings", "HandleBackEvent", "Menu", 15},
      {"Menu", "OnShop", "Shop", 36},
      {"LevelSelection", "OnShop", "Shop", 36},
      {"PlayerSelection", "OnShop", "Shop", 36},
      {"Shop<Menu", "OnShopClose", "Menu", 15},
      {"Shop<LevelSelection", "HandleBackEvent", "LevelSelection", 18},
      {"Shop<PlayerSelection", "OnShopClose", "PlayerSelection", 18},
      {"LevelSelection", "OnLevelSeletionClose", "Menu", 21},
      {"LevelSelection", "HandleBackEvent", "Menu", 21},
      {"PlayerSelection", "HandleBackEvent", "LevelSelection", 28},  // 0.465 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " " + c.op);
    // The scene is built anew for each row, so a row starts on the main menu whatever page the one
    // before ended on.
    Load();
    // rfind from position 0 matches only at the start of the string, and 5 is the length of
    // "Shop<": "Shop<LevelSelection" gives the start page "LevelSelection", which is opened first,
    // with the shop opened from there.
    const bool viaShop = c.from.rfind("Shop<", 0) == 0;
    const std::string start = viaShop ? c.from.substr(5) : c.from;
    if (start != "Menu") GoTo(start);
    if (viaShop) {
      Call("OnShop");
      engine.RunFor(1);
    }
    const std::string before = menu().currentPage;
    Call(c.op);
    engine.RunFor(0.1);
    EXPECT_FALSE(Shown(ElementOf(before)));  // the old page goes at once
    engine.RunFrames(c.frames - 7);
    // The old element has already left the screen, yet currentPage goes on naming it until the
    // delay is over.
    EXPECT_EQ(menu().currentPage, before);
    engine.RunFrames(1);
    EXPECT_EQ(menu().currentPage, c.to);
    engine.RunFor(1);
    EXPECT_TRUE(Shown(ElementOf(c.to)));
    if (viaShop) {
      EXPECT_EQ(menu().lastPage, start);
    }
  }
}

// Opening the shop from Settings is noted in lastPage like any other origin, but closing then
// opens no page: the panel leaves and currentPage stays "Shop".
TEST_F(MenuTest, TheShopFromSettingsHidesNothingAndReturnsNowhere) {
  Load();
  GoTo("Settings");
  Call("OnShop");
  engine.RunFor(1);
  EXPECT_EQ(menu().currentPage, "Shop");
  EXPECT_EQ(menu().lastPage, "Settings");
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_TRUE(Shown("StorePanel"));
  Call("HandleBackEvent");
  // Two seconds outlast the longest delay in the page table, 36 frames or 0.6 s, so a page that
  // was merely late would be on screen by now.
  engine.RunFor(2);
  EXPECT_EQ(menu().currentPage, "Shop");
  EXPECT_FALSE(Shown("StorePanel"));
  EXPECT_FALSE(Shown("MenuTopBar"));
  EXPECT_FALSE(Shown("LevelSelectPanel"));
}

// Each operation has a delay of its own and the second does not cancel the first. Settings is due
// at frame 15 and the level page at 15 + 21 = 36, so currentPage ends on the slower page, not on
// the one asked for last.
TEST_F(MenuTest, TwoPageOperationsInQuickSuccessionOpenBothPages) {
  Load();
  Call("OnPlayAtMenu");
  Call("OnSettingOpen");
  engine.RunFrames(15);
  EXPECT_EQ(menu().currentPage, "Settings");
  engine.RunFrames(21);
  EXPECT_EQ(menu().currentPage, "LevelSelection");
  engine.RunFor(1);
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_TRUE(Shown("LevelSelectPanel"));
}

TEST_F(MenuTest, TheFirstPageFollowsWhereThePlayerCameFrom) {
  struct Case {
    const char* comeFrom;
    const char* tutorialSeen;
    std::string page;
    int frames;  // after the first frame
  };
  const Case cases[] = {
      {"", "", "Menu", 0},
      {"Level", "true", "Menu", 0},
      {"Com", "true", "LevelSelection", 0},
      {"Com", "", "PlayerSelection", 39},  // 0.65 s
  };
  // Both keys are written before each load, because the start of the scene depends on them and the
  // store carries over from round to round.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.comeFrom) + "/" + c.tutorialSeen);
    store().SetString("ComeFrom", c.comeFrom);
    store().SetString("IsMonstercartutroialShow", c.tutorialSeen);
    Load();
    // The fallback "absent" would come back for a missing key, so this also shows that the load
    // overwrites the key and does not delete it.
    EXPECT_EQ(store().GetString("ComeFrom", "absent"), "");
    if (c.frames > 0) {
      EXPECT_EQ(menu().currentPage, "");
      // Load has already run the first frame, so counting starts after it: 0.65 s is 39 frames,
      // and no page is current through frame 38.
      engine.RunFrames(c.frames - 1);
      EXPECT_EQ(menu().currentPage, "");
      engine.RunFrames(1);
    }
    EXPECT_EQ(menu().currentPage, c.page);
  }
}

TEST_F(MenuTest, TheBackKeyTogglesTheExitPageOverAnyPage) {
  Load();
  for (const std::string page : {"Menu", "LevelSelection"}) {
    SCOPED_TRACE(page);
    // Nothing is reloaded between the rounds: GoTo starts from the main menu, which is where the
    // first round ends.
    if (page != "Menu") GoTo(page);
    input.PressBackKey();
    engine.RunFrames(1);
    EXPECT_TRUE(Obj("ExitPage").activeSelf());
    input.PressBackKey();
    engine.RunFrames(1);
    EXPECT_FALSE(Obj("ExitPage").activeSelf());
    // The extra second would reveal a page change set off by the same key; leaving the level page,
    // for one, takes 21 frames.
    engine.RunFor(1);
    EXPECT_EQ(menu().currentPage, page);
    EXPECT_TRUE(Shown(ElementOf(page)));
  }
  // The exit page's own controls.
  input.PressBackKey();
  engine.RunFrames(1);
  EXPECT_TRUE(Click("ExitNoButton"));
  EXPECT_FALSE(Obj("ExitPage").activeSelf());
  Call("ShowExitPage");
  EXPECT_TRUE(Click("ExitYesButton"));
  // The engine records the request to quit as a flag, so the test keeps running and can read it.
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuTest, BackOnTheMainMenuDoesNothing) {
  Load();
  engine.RunFor(1);
  Call("HandleBackEvent");
  engine.RunFor(2);
  EXPECT_EQ(menu().currentPage, "Menu");
  EXPECT_TRUE(Shown("MenuTopBar"));
}

TEST_F(MenuTest, TheThreeCoinLabelsShowTheBalanceAsPlainDigits) {
  for (int coins : {0, 2500, 1234567}) {
    // The balance has to be stored before the load, which fills the labels. The seven-digit value
    // would show up any digit grouping.
    store().SetInt("Coins", coins);
    Load();
    for (const char* label : {"CoinsText", "LevelSelCoinsText", "MonsterCarCoinsText"})
      EXPECT_EQ(Obj(label).GetComponent<cb::Text>()->text, std::to_string(coins)) << label;
  }
}

TEST_F(MenuTest, TheBackgroundMusicPlaysInALoopOnlyWhenMusicIsOn) {
  struct Case {
    const char* music;
    bool plays;
  };
  // The setting is compared exactly: "on" in lower case leaves the music off.
  for (const Case& c : {Case{"Off", false}, Case{"", false}, Case{"on", false}, Case{"On", true}}) {
    store().SetInt("OneTimeMusicCheck", 1);  // past the first run
    store().SetString("Music", c.music);
    Load();
    auto* source = Obj("BgMusic").GetComponent<cb::AudioSource>();
    EXPECT_EQ(source->enabled(), c.plays) << c.music;
    EXPECT_TRUE(source->loop);
  }
}

TEST_F(MenuTest, CreationClearsTheSavePointLoad) {
  GameData::canSaveLoad = true;
  Load();
  EXPECT_FALSE(GameData::canSaveLoad);
}

TEST_F(MenuTest, TheClickSoundPlaysAtTheCameraOutlivesTheSceneAndRemovesItself) {
  auto clicks = [&] {
    const auto objects = engine.Objects();
    // An object queued for destruction can still be in the engine's list, so it is left out of the
    // count.
    return std::count_if(objects.begin(), objects.end(),
                         [](cb::GameObject* g) { return g->name == "ButtonClick" && !g->destroyQueued(); });
  };
  Load();  // the first run turns sound on
  Call("OnClick");
  ASSERT_EQ(clicks(), 1);
  cb::GameObject* click = engine.Find("ButtonClick");
  EXPECT_EQ(click->transform().position(), Obj("MenuCamera").transform().position());
  EXPECT_EQ(click->GetComponent<cb::AudioSource>()->clip, "ButtonClick");
  engine.LoadScene("InGame");
  engine.RunFrames(2);
  EXPECT_EQ(clicks(), 1);
  // This adds 12 frames to the 2 already run: the click object must outlast the scene change but
  // be gone within 14 frames, about 0.23 s.
  engine.RunFor(0.2);
  EXPECT_EQ(clicks(), 0);

  store().SetString("Sound", "Off");
  Load();
  Call("OnClick");
  EXPECT_EQ(clicks(), 0);
}

TEST_F(MenuTest, LoadingShowsATipAndLoadsTheLevelFourAndAHalfSecondsLater) {
  Load();
  GoTo("PlayerSelection");
  Call("OnPlayAt_Player");
  EXPECT_TRUE(Obj("LoadingPage").activeSelf());
  const std::string tip = Obj("LoadingMsg").GetComponent<cb::Text>()->text;
  // The test accepts whichever tip was chosen, as long as it comes from the table. This has to be
  // checked while the menu still exists.
  EXPECT_NE(std::find(menu().msg.begin(), menu().msg.end(), tip), menu().msg.end()) << tip;
  // 4.5 s is 270 frames: after 269 the menu is still there, and one more loads the level.
  engine.RunFrames(269);
  EXPECT_EQ(engine.SceneName(), "Menu");
  engine.RunFrames(1);
  EXPECT_EQ(engine.SceneName(), "InGame");
  // From here on menu() would dereference a null pointer, as the instance is gone with its scene.
  EXPECT_FALSE(Menu::instance.get());
}

TEST_F(MenuTest, TheTablesAreFilledAtConstruction) {
  Load();
  // The tables are indexed by the level or vehicle number itself, so slot 0 is a filler. Level 2
  // takes levelWatchCount[2] = 2 videos, vehicle 2 costs price[2] = 2000 coins or watchNTime[2] =
  // 6 videos.
  EXPECT_EQ(menu().levelWatchCount,
            (std::vector<int>{0, 0, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(menu().price,
            (std::vector<int>{0,      0,      2000,   4000,   6500,   18000,  30000,  80000,  180000, 330000,
                              350000, 380000, 420000, 450000, 470000, 550000, 560000, 580000, 640000, 780000}));
  EXPECT_EQ(menu().watchNTime, (std::vector<int>{0, 5, 6, 8, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
  // The texts are compared character by character, including the double space in "your  vehicle"
  // and the trailing spaces of two entries.
  EXPECT_EQ(menu().msg, (std::vector<std::string>{
                            "Always choose fastest vehicles to complete on time",
                            "Use of Seat Belt Safety Restraint Saves Lives",
                            "Wearing your seat belt is legally required and for good reason",
                            "Wear Your Seat Belt While Driving",
                            "Upgrade your  vehicle for better performance ",
                            "Rate if you like the game, Rating will help improve the game ",
                            "Follow us on facebook to get new free games",
                            "Subscribe to our channel for tip and trick for game play",
                        }));
}

TEST_F(MenuTest, TheMenuSceneRunsWithoutErrorsAndShowsTheBonusBadge) {
  Load();
  engine.RunFor(3);
  EXPECT_FALSE(ErrorLogged());
  auto* badge = Obj("ShopBonusBadge").GetComponent<cb::Image>();
  EXPECT_TRUE(badge->enabled());
  EXPECT_EQ(badge->sprite, "bonus_badge");
}

TEST_F(MenuTest, TheSplashLoaderLoadsTheMenuTwoSecondsAfterItStarts) {
  engine.RegisterScene("Splash", [this] { engine.CreateObject("Loader")->AddComponent<LoadeScene>(); });
  engine.LoadSceneNow("Splash");
  // The loader's two seconds count from its start in the first frame, so 120 frames are not yet
  // enough and frame 121 brings the menu.
  engine.RunFrames(120);
  EXPECT_EQ(engine.SceneName(), "Splash");
  engine.RunFrames(1);
  EXPECT_EQ(engine.SceneName(), "Menu");
}

}  // namespace

}  // namespace curbside
