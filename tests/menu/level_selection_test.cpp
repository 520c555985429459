// The level list: lock looks, stars, best scores, video counts, clicks, the
// video unlock's completion and the one-time scroll.
#include "ads/ads_iap_bridge.h"
#include "dialogs/pop_up_manager.h"
#include "menu/level_buttons.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "tests/menu/menu_fixture.h"

namespace curbside {

namespace {

using LevelSelectionTest = MenuFixture;

// The object must carry a text component, as the result of the lookup is used unchecked.
std::string Text(const cb::GameObject& g) { return g.GetComponent<cb::Text>()->text; }

TEST_F(LevelSelectionTest, ButtonsShowLockStarsBestAndTheFullVideoCount) {
  // Progress is stored before Load so that the buttons are built from it. The argument order
  // differs between the setters: the level comes first for the lock and the stars, but the score
  // comes first for the best.
  GameData::UnlockLevel(3, 1);
  GameData::SetCurrentLevelStar(1, 3, 1);
  GameData::SetCurrentLevelStar(3, 5, 1);  // star pickups can earn more than the button shows
  GameData::SetLevelBest(1234, 1, 1);
  GameData::SetAlreadyWatchVideo(7, 3, "Level");  // the count shown is the table's, not what is left
  Load();
  GoTo("LevelSelection");
  struct Case {
    int level;
    bool locked;
    const char* watch;
    int stars;
    const char* best;
  };
  const Case cases[] = {
      {1, false, "Watch 0X", 3, "1234"}, {2, true, "Watch 2X", 0, "0"},  {3, false, "Watch 3X", 3, "0"},
      {7, true, "Watch 5X", 0, "0"},     {16, true, "Watch 9X", 0, "0"}, {20, true, "Watch 9X", 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const std::string n = "Level" + std::to_string(c.level);
    EXPECT_EQ(Obj(n + "Lock").activeSelf(), c.locked);
    EXPECT_EQ(Obj(n + "Unlock").activeSelf(), !c.locked);
    EXPECT_EQ(Obj(n + "Watch").activeSelf(), c.locked);
    // Also checked on unlocked levels, where the object is inactive but still holds its text:
    // level 3 reads Watch 3X.
    EXPECT_EQ(Text(Obj(n + "Watch")), c.watch);
    EXPECT_EQ(Text(Obj(n + "Text")), "Level " + std::to_string(c.level));
    EXPECT_EQ(Text(Obj(n + "Best")), c.best);
    // Level 3 has five stars stored, yet the button has three to light, so its row expects three.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(Obj(n + "Star" + std::to_string(s)).activeSelf(), s <= c.stars) << s;
  }
}

TEST_F(LevelSelectionTest, AnUnlockedLevelIsChosenAndTheVehiclePageFollows) {
  Load();
  GoTo("LevelSelection");
  EXPECT_TRUE(Click("LevelButton1"));
  EXPECT_EQ(GameData::GetLevel(), 1);
  // The default of -1 tells a level that was really stored from a missing key.
  EXPECT_EQ(store().GetInt("Level", -1), 1);
  EXPECT_EQ(menu().levelToUnlock, 1);
  EXPECT_EQ(menu().CurrentlevelBtn.get(), Obj("LevelButton1").GetComponent<LevelButtons>());
  // Frames last 1/60 s: 38 of them make 0.633 s, just short of the change, and the 39th reaches
  // 0.65 s.
  engine.RunFrames(38);
  EXPECT_EQ(menu().currentPage, "LevelSelection");
  engine.RunFrames(1);  // 0.65 s
  EXPECT_EQ(menu().currentPage, "PlayerSelection");
  engine.RunFor(1);
  EXPECT_FALSE(Shown("LevelSelectPanel"));
}

TEST_F(LevelSelectionTest, ALockedLevelAsksForAVideoAndTheUnlockSaysSo) {
  Load();
  GoTo("LevelSelection");
  // Static, so a value left by an earlier test is cleared before the click is judged.
  AdsIAPBridge::rewardType = 0;
  EXPECT_TRUE(Click("LevelButton2"));
  EXPECT_EQ(AdsIAPBridge::rewardType, 1);
  EXPECT_EQ(menu().valReward, 1);
  EXPECT_EQ(menu().rewardFor, "Level");
  EXPECT_EQ(menu().levelToUnlock, 2);
  engine.RunFor(2);
  EXPECT_EQ(menu().currentPage, "LevelSelection");
  EXPECT_TRUE(Shown("LevelSelectPanel"));
  // No key at all: asking for the video must not choose the level.
  EXPECT_EQ(store().KindOf("Level"), std::nullopt);

  // Plays the part of the finished video by calling its completion by name.
  Call("CallBackUnlockLevelByVideo");
  EXPECT_TRUE(GameData::IsLevelUnlock(2, 1));
  EXPECT_FALSE(Obj("Level2Lock").activeSelf());
  EXPECT_TRUE(Obj("Level2Unlock").activeSelf());
  EXPECT_TRUE(Obj("PopUpYesNoGroup").activeSelf());
  EXPECT_FALSE(Obj("PopUpOkGroup").activeSelf());
  EXPECT_EQ(Text(Obj("PopUpMiddle")), "You just unlock a new Level");
  EXPECT_EQ(store().KindOf("Level"), std::nullopt);  // not chosen: the player clicks it again
  EXPECT_EQ(menu().currentPage, "LevelSelection");
}

TEST_F(LevelSelectionTest, TheListScrollsOnceToTheStoredLevel) {
  struct Case {
    int stored;  // 0: never stored
    float x;
  };
  const Case cases[] = {{0, 0},      {1, 0},     {2, 0},      {3, -700},   {4, -700},   {5, -1419},
                        {8, -2055},  {9, -2675}, {10, -2675}, {12, -3411}, {13, -3988}, {15, -4600},
                        {16, -4600}, {17, 0},    {20, 0},     {-4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Case 0 leaves the key out, which tests the default; this works because each round deletes
    // the key at its end.
    if (c.stored != 0) store().SetInt("Level", c.stored);
    // Each case loads the scene afresh, since the scroll happens once per visit and would
    // otherwise be used up by the first case.
    Load();
    auto* content = Obj("LevelContent").GetComponent<cb::RectTransform>();
    content->SetAnchoredPosition({55, 0});  // where the scene left it
    GoTo("LevelSelection");
    // An x of 0 in the table means no scroll, so the list must still stand at 55. Starting from 55
    // tells a list left alone from one scrolled to 0. Stored level 9 expects -2675, while 17
    // expects 55.
    EXPECT_EQ(content->anchoredPosition(), (cb::Vec2{c.x == 0 ? 55 : c.x, 0}));
    store().DeleteKey("Level");
  }
  // Later openings in the same visit leave the list where the player scrolled it.
  store().SetInt("Level", 9);
  Load();
  GoTo("LevelSelection");
  auto* content = Obj("LevelContent").GetComponent<cb::RectTransform>();
  // Stands for the player's own scroll. Had the second opening scrolled again, the list would be
  // back at -2675.
  content->SetAnchoredPosition({-300, 0});
  Call("OnLevelSeletionClose");
  engine.RunFor(1);
  Call("OnPlayAtMenu");
  engine.RunFor(1);
  EXPECT_EQ(menu().currentPage, "LevelSelection");
  EXPECT_EQ(content->anchoredPosition(), (cb::Vec2{-300, 0}));
}

}  // namespace

}  // namespace curbside
