/*
 * Checks how saved progress is stored and read back: defaults on an empty store, exact key names,
 * flags that accept one text only, and values of the wrong kind. Each test gets an empty store,
 * made current before it runs; GameData's static calls work on that store, so a test can write
 * through one side and read through the other. The sums of counters are bounded by CounterSum,
 * while the setters store what they are given.
 */
#include "progress/game_data.h"
#include "progress/counter_sum.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace curbside {

namespace {

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("game-data-" + std::to_string(::getpid()));
    // A run that broke off may have left a directory of the same name, and the tests need to begin
    // without stored values.
    std::filesystem::remove_all(dir_);
    cb::store::SetCurrent(cb::Store::Open((dir_ / "progress.db").string()));
  }
  void TearDown() override {
    // The store is let go before its directory is deleted, so the current store never refers to a
    // removed file.
    cb::store::SetCurrent(nullptr);
    std::filesystem::remove_all(dir_);
  }
  cb::Store& store() { return cb::store::Current(); }
  std::filesystem::path dir_;
};

TEST_F(GameDataTest, FreshInstallDefaults) {
  EXPECT_EQ(GameData::GetCoins(), 0);
  EXPECT_EQ(GameData::GetCarMode(), 1);
  EXPECT_EQ(GameData::GetLevel(), 1);
  EXPECT_EQ(store().GetInt("Level", 0), 0) << "the direct read of an absent level is 0";
  EXPECT_EQ(GameData::GetVehicleNo(), 1);
  EXPECT_TRUE(GameData::IsLevelUnlock(1, 1));
  // Levels 0 and 1 count as unlocked with nothing stored; level 2 needs its flag.
  EXPECT_TRUE(GameData::IsLevelUnlock(0, 1));
  EXPECT_FALSE(GameData::IsLevelUnlock(2, 1));
  EXPECT_TRUE(GameData::IsVehicleUnlock(1, 2));
  EXPECT_FALSE(GameData::IsVehicleUnlock(2, 2));
  // The monster car that is free from the start is number 0, whereas the free ordinary vehicles
  // are tried from number 1.
  EXPECT_TRUE(GameData::IsMonstercarUnlock(0));
  EXPECT_FALSE(GameData::IsMonstercarUnlock(1));
  EXPECT_FALSE(GameData::canSavePlayer());
  EXPECT_EQ(GameData::GetComeFrom(), "");
  EXPECT_EQ(GameData::currentMode, 1);
}

TEST_F(GameDataTest, CompositeKeysAreSpelledLetterForLetter) {
  // The argument order differs between these setters: here the value 900 comes first, then level 2
  // and mode 1, while the star setter below takes level 2, then 3 stars, then mode 1.
  GameData::SetLevelBest(900, 2, 1);
  GameData::SetCurrentLevelStar(2, 3, 1);
  GameData::UnlockLevel(2, 1);
  GameData::UnLockVehicle(5, 2);
  GameData::UnLockMonsterCar(3);
  GameData::SetAlreadyWatchVideo(4, 2, "Car");
  GameData::SetIsMonstercartutorialShow("true");
  // The keys are the save format, so uneven spellings such as OffMode here and tutroial below have
  // to stay: under a corrected key, values already saved would no longer be found.
  EXPECT_EQ(store().GetInt("LevelBest2OffMode1"), 900);
  EXPECT_EQ(store().GetInt("CurrentLevelStar2OfMode1"), 3);
  EXPECT_EQ(store().GetString("IsLevelUnlock2OfMode1"), "true");
  EXPECT_EQ(store().GetString("IsVehicleUnlock5OfMode2"), "true");
  EXPECT_EQ(store().GetString("IsMonstercarUnlock3"), "true");
  EXPECT_EQ(store().GetInt("WatchNTypeOf4Car"), 2);
  EXPECT_EQ(store().GetString("IsMonstercartutroialShow"), "true");
  EXPECT_TRUE(GameData::IsLevelUnlock(2, 1));
  EXPECT_EQ(GameData::GetLevelBest(2, 1), 900);
  EXPECT_EQ(GameData::AlreadyWatchVideo(4, "Car"), 2);
}

TEST_F(GameDataTest, SharedKeysAndStrictFlags) {
  // A stored 0 reads as vehicle 1. Both getters read this one key, so choosing monster vehicle 4
  // below also changes the ordinary choice to 4.
  store().SetInt("Vehicle", 0);
  EXPECT_EQ(GameData::GetVehicleNo(), 1);
  EXPECT_EQ(GameData::GetMonsterVehicleNo(), 1);
  GameData::SetMonsterVehicleNo(4);
  EXPECT_EQ(GameData::GetVehicleNo(), 4);

  store().SetString("IsLevelUnlock3OfMode1", "True");
  EXPECT_FALSE(GameData::IsLevelUnlock(3, 1)) << "only the exact text true is true";
  store().SetInt("IsLevelUnlock4OfMode1", 1);
  EXPECT_FALSE(GameData::IsLevelUnlock(4, 1)) << "a flag of the other kind reads false";

  // One setter turns both getters true, so the rate prompt and the controls tutorial cannot be
  // marked separately.
  GameData::SetRateShow("true");
  EXPECT_TRUE(GameData::IscarControlstutorialShow());
  EXPECT_TRUE(GameData::IsRateShow());

  GameData::SetCoins(-5);
  EXPECT_EQ(GameData::GetCoins(), -5) << "balances are stored unchanged";
}

TEST_F(GameDataTest, OddStoredValuesReadAsTheDefault) {
  // What an old or hand-edited save may hold: the other kind, or a near-miss text.
  struct Case {
    const char* key;
    // Picks whether text or number is stored; the other one is only a filler for the row.
    bool asString;
    const char* text;
    int number;
    std::function<bool()> readsDefault;
  };
  // Text in a number's place is not converted: "500" under Coins reads as 0. Flags fail on
  // capitals, on a trailing space, on another word and on the number 1.
  const Case cases[] = {
      {"Coins", true, "500", 0, [] { return GameData::GetCoins() == 0; }},
      {"CarMode", true, "2", 0, [] { return GameData::GetCarMode() == 1; }},
      {"Level", true, "7", 0, [] { return GameData::GetLevel() == 1; }},
      {"Vehicle", true, "4", 0, [] { return GameData::GetVehicleNo() == 1; }},
      {"TotalScore", true, "900", 0, [] { return GameData::GetTotalScore() == 0; }},
      {"IsLevelUnlock2OfMode1", true, "True", 0, [] { return !GameData::IsLevelUnlock(2, 1); }},
      {"IsLevelUnlock3OfMode1", true, "true ", 0, [] { return !GameData::IsLevelUnlock(3, 1); }},
      {"IsLevelUnlock4OfMode1", false, "", 1, [] { return !GameData::IsLevelUnlock(4, 1); }},
      {"IsVehicleUnlock5OfMode1", true, "yes", 0, [] { return !GameData::IsVehicleUnlock(5, 1); }},
      {"IsMonstercarUnlock2", false, "", 1, [] { return !GameData::IsMonstercarUnlock(2); }},
      {"CanSavedPlayer", true, "TRUE", 0, [] { return !GameData::canSavePlayer(); }},
      {"IscarControlstutorialShow", false, "", 1, [] { return !GameData::IscarControlstutorialShow(); }},
      {"ComeFrom", false, "", 5, [] { return GameData::GetComeFrom().empty(); }},
  };
  // All rows share one store, but no key occurs twice, so one row cannot affect the next.
  for (const Case& c : cases) {
    if (c.asString)
      store().SetString(c.key, c.text);
    else
      store().SetInt(c.key, c.number);
    EXPECT_TRUE(c.readsDefault()) << c.key;
  }
}

TEST_F(GameDataTest, SavePointCopiesWorldPose) {
  cb::Engine engine;
  cb::GameObject* parent = engine.CreateObject("p");
  cb::GameObject* point = engine.CreateObject("save", parent);
  parent->transform().SetLocalPosition({10, 0, 0});
  // The parent's (10, 0, 0) and this local (0, 1, 2) add up to the world position (10, 1, 2);
  // copying the local position would lose the 10.
  point->transform().SetLocalPosition({0, 1, 2});
  point->transform().SetLocalEulerAngles({0, 90, 0});
  GameData::canSaveLoad = false;
  GameData::SetSavePointData(point);
  EXPECT_TRUE(GameData::canSaveLoad);
  EXPECT_EQ(GameData::savedposition, cb::Vec3(10, 1, 2));
  EXPECT_NEAR(cb::EulerFromQuat(GameData::savedRotation).y, 90, 1e-3);
  // A static member outlives the fixture, so it is put back for the tests that follow.
  GameData::canSaveLoad = false;
}

// Values are stored and read back as they are; only a sum that would leave the int range stops at its bound.
TEST_F(GameDataTest, SumsOfStoredCountersStopAtTheBoundsOfTheRange) {
  // The change is wider than the stored int, and adding first and bounding afterwards would not
  // do: -5 + LLONG_MIN overflows even 64 bits. In the row with 5, the change is 2147483648, one
  // more than INT_MAX, so the sum stops at INT_MAX.
  const struct {
    int stored;
    long long change;
    int sum;
  } cases[] = {
      {INT_MAX, 249, INT_MAX},  {INT_MAX - 10, 10, INT_MAX}, {INT_MAX, -200, INT_MAX - 200},
      {INT_MIN, -1, INT_MIN},   {INT_MIN, 1, INT_MIN + 1},   {5, -static_cast<long long>(INT_MIN), INT_MAX},
      {-5, LLONG_MIN, INT_MIN}, {0, LLONG_MAX, INT_MAX},     {1200, 240, 1440},
  };
  for (const auto& c : cases) EXPECT_EQ(CounterSum(c.stored, c.change), c.sum) << c.stored << " + " << c.change;
  GameData::SetCoins(INT_MAX);
  EXPECT_EQ(GameData::GetCoins(), INT_MAX) << "stored unchanged";
  GameData::SetCoins(CounterSum(GameData::GetCoins(), 180));
  EXPECT_EQ(GameData::GetCoins(), INT_MAX);
  GameData::SetTotalScore(-7);
  EXPECT_EQ(GameData::GetTotalScore(), -7) << "nothing clamps what is stored";
}

}  // namespace

}  // namespace curbside
