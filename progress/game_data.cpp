/*
 * Gives the game's progress (coins, levels, vehicles, scores, unlocks, tutorial flags) as static
 * functions over the current store, and keeps a few values of the running session in static
 * fields. The getters and setters hold no cache: a read goes to the store and a write replaces
 * what is there. Values kept per level or vehicle get a key built from a word, the number and the
 * mode. Yes/no values are stored as text, and the save point lives in memory alone.
 */
#include "progress/game_data.h"

#include "platform/core/game_object.h"
#include "platform/store/store.h"

namespace curbside {

namespace {

// Fetched on each use, so a store made current later is the one the next call reads. No caller
// here checks HasCurrent() first, so a store must be current before these functions run.
cb::Store& Prefs() { return cb::store::Current(); }

// Flags are strings; only the exact text "true" is true.
bool Flag(const std::string& key) { return Prefs().GetString(key, "") == "true"; }

// Level 3 in mode 2 with "LevelBest" and "OffMode" gives "LevelBest3OffMode2". The joint is passed
// in because the best score uses "OffMode" and the other keys "OfMode"; changing either spelling
// would lose sight of values already stored.
std::string LevelKey(const char* word, int number, const char* joint, int mode) {
  return std::string(word) + std::to_string(number) + joint + std::to_string(mode);
}

}  // namespace

int GameData::currentMode = 1;
// Set together with the position and rotation below by SetSavePointData(); not stored, so it
// starts false in every run.
bool GameData::canSaveLoad = false;
cb::Vec3 GameData::savedposition{0.f};
// Four zeros are no rotation at all, so read this only after SetSavePointData() has filled it.
cb::Quat GameData::savedRotation{0.f, 0.f, 0.f, 0.f};
int GameData::starCollected = 0;
bool GameData::Mostercarselected = false;

int GameData::GetCoins() { return Prefs().GetInt("Coins", 0); }
// Replaces the balance without a range check, so a caller granting a reward reads, adds and writes
// back the sum.
void GameData::SetCoins(int coins) { Prefs().SetInt("Coins", coins); }

int GameData::GetCarMode() { return Prefs().GetInt("CarMode", 1); }
void GameData::SetCarMode(int mode) { Prefs().SetInt("CarMode", mode); }

int GameData::GetLevel() {
  const int level = Prefs().GetInt("Level", 0);
  // A missing level and a stored 0 both read as level 1; other numbers, negative ones included,
  // come back unchanged.
  return level == 0 ? 1 : level;
}
void GameData::SetLevel(int no) { Prefs().SetInt("Level", no); }

int GameData::GetVehicleNo() {
  const int no = Prefs().GetInt("Vehicle", 0);
  // Vehicles count from 1 here too, so 0 stands for no choice yet and reads as the first one.
  return no == 0 ? 1 : no;
}
void GameData::SetVehicleNo(int no) { Prefs().SetInt("Vehicle", no); }

// The monster-car number shares the vehicle's key.
int GameData::GetMonsterVehicleNo() { return GetVehicleNo(); }
void GameData::SetMonsterVehicleNo(int no) { SetVehicleNo(no); }

int GameData::GetTotalScore() { return Prefs().GetInt("TotalScore", 0); }
void GameData::SetTotalScore(int totalScore) { Prefs().SetInt("TotalScore", totalScore); }

int GameData::GetLevelBest(int level, int mode) {
  return Prefs().GetInt(LevelKey("LevelBest", level, "OffMode", mode), 0);
}
// Overwrites without comparing, so the caller decides whether the new score beats the old one. The
// value comes first here but second in SetCurrentLevelStar(); all are ints, so swapped arguments
// would compile unnoticed.
void GameData::SetLevelBest(int levelBest, int level, int mode) {
  Prefs().SetInt(LevelKey("LevelBest", level, "OffMode", mode), levelBest);
}

int GameData::GetCurrentLevelStar(int levelNo, int mode) {
  return Prefs().GetInt(LevelKey("CurrentLevelStar", levelNo, "OfMode", mode), 0);
}
void GameData::SetCurrentLevelStar(int levelNo, int noOfStar, int mode) {
  Prefs().SetInt(LevelKey("CurrentLevelStar", levelNo, "OfMode", mode), noOfStar);
}

bool GameData::IsLevelUnlock(int levelNo, int mode) {
  // The first level is open in every mode with nothing stored, so a new player has somewhere to
  // start.
  if (levelNo < 2) return true;
  return Flag(LevelKey("IsLevelUnlock", levelNo, "OfMode", mode));
}
// Opens this one level in this one mode: level 5 in mode 2 writes "true" under
// "IsLevelUnlock5OfMode2" and leaves mode 1 as it was.
void GameData::UnlockLevel(int levelNo, int mode) {
  Prefs().SetString(LevelKey("IsLevelUnlock", levelNo, "OfMode", mode), "true");
}

bool GameData::IsVehicleUnlock(int vehicleNo, int mode) {
  // Vehicle 1 needs no flag, matching GetVehicleNo(), which falls back to it.
  if (vehicleNo < 2) return true;
  return Flag(LevelKey("IsVehicleUnlock", vehicleNo, "OfMode", mode));
}
void GameData::UnLockVehicle(int vehicleNo, int mode) {
  Prefs().SetString(LevelKey("IsVehicleUnlock", vehicleNo, "OfMode", mode), "true");
}

bool GameData::IsMonstercarUnlock(int vehicleNo) {
  // Unlike levels and vehicles, the free one here is number 0; number 1 already needs its stored
  // flag. The key carries no mode, so an unlock holds across modes.
  if (vehicleNo <= 0) return true;
  return Flag("IsMonstercarUnlock" + std::to_string(vehicleNo));
}
void GameData::UnLockMonsterCar(int vehicleNo) {
  Prefs().SetString("IsMonstercarUnlock" + std::to_string(vehicleNo), "true");
}

// Counts are kept per index and reward type: index 2 with type "Coins" reads "WatchNTypeOf2Coins",
// and 0 means none counted yet.
int GameData::AlreadyWatchVideo(int ofIndex, std::string typeOfReward) {
  return Prefs().GetInt("WatchNTypeOf" + std::to_string(ofIndex) + typeOfReward, 0);
}
void GameData::SetAlreadyWatchVideo(int ofIndex, int count, std::string typeOfReward) {
  Prefs().SetInt("WatchNTypeOf" + std::to_string(ofIndex) + typeOfReward, count);
}

bool GameData::canSavePlayer() { return Flag("CanSavedPlayer"); }
// Takes text, not a bool: "true" switches the flag on, while "True", "1" or an empty string all
// read back as false. The other setters that take flag text follow the same rule.
void GameData::SetCanSavePlayerTo(std::string val) { Prefs().SetString("CanSavedPlayer", val); }

void GameData::SetSavePointData(cb::GameObject* obj) {
  // A null object leaves an earlier save point and canSaveLoad as they were.
  if (!obj) return;
  canSaveLoad = true;
  // Copies the values, so the object may move on or be destroyed without changing the save point.
  savedposition = obj->transform().position();
  savedRotation = obj->transform().rotation();
}

std::string GameData::GetComeFrom() { return Prefs().GetString("ComeFrom", ""); }
void GameData::SetComeFrom(std::string val) { Prefs().SetString("ComeFrom", val); }

// The key's spelling differs from the function's name; reader and writer must keep the same text
// to meet at one value.
bool GameData::IsMonstercartutorialShow() { return Flag("IsMonstercartutroialShow"); }
void GameData::SetIsMonstercartutorialShow(std::string val) { Prefs().SetString("IsMonstercartutroialShow", val); }

bool GameData::IscarControlstutorialShow() { return Flag("IscarControlstutorialShow"); }
void GameData::SetIscarControlstutorialShow(std::string val) { Prefs().SetString("IscarControlstutorialShow", val); }

// The rating answer shares the tutorial's flag.
bool GameData::IsRateShow() { return IscarControlstutorialShow(); }
void GameData::SetRateShow(std::string val) { SetIscarControlstutorialShow(std::move(val)); }

CB_DEFINE_CLASS(GameData, void)
void GameData::Describe(cb::ClassBuilder<GameData>& c) {
  // The quoted names are what scripts and data reach, so they have to stay the same even if a C++
  // member is renamed.
  c.field("currentMode", &GameData::currentMode)
      .field("canSaveLoad", &GameData::canSaveLoad)
      .field("savedposition", &GameData::savedposition)
      .field("savedRotation", &GameData::savedRotation)
      .field("starCollected", &GameData::starCollected)
      .field("Mostercarselected", &GameData::Mostercarselected)
      .op("GetCoins", &GameData::GetCoins)
      .op("SetCoins", &GameData::SetCoins)
      .op("GetCarMode", &GameData::GetCarMode)
      .op("SetCarMode", &GameData::SetCarMode)
      .op("GetLevel", &GameData::GetLevel)
      .op("SetLevel", &GameData::SetLevel)
      .op("GetVehicleNo", &GameData::GetVehicleNo)
      .op("SetVehicleNo", &GameData::SetVehicleNo)
      .op("GetMonsterVehicleNo", &GameData::GetMonsterVehicleNo)
      .op("SetMonsterVehicleNo", &GameData::SetMonsterVehicleNo)
      .op("GetTotalScore", &GameData::GetTotalScore)
      .op("SetTotalScore", &GameData::SetTotalScore)
      .op("GetLevelBest", &GameData::GetLevelBest)
      .op("SetLevelBest", &GameData::SetLevelBest)
      .op("GetCurrentLevelStar", &GameData::GetCurrentLevelStar)
      .op("SetCurrentLevelStar", &GameData::SetCurrentLevelStar)
      .op("IsLevelUnlock", &GameData::IsLevelUnlock)
      .op("UnlockLevel", &GameData::UnlockLevel)
      .op("IsVehicleUnlock", &GameData::IsVehicleUnlock)
      .op("UnLockVehicle", &GameData::UnLockVehicle)
      .op("IsMonstercarUnlock", &GameData::IsMonstercarUnlock)
      .op("UnLockMonsterCar", &GameData::UnLockMonsterCar)
      .op("AlreadyWatchVideo", &GameData::AlreadyWatchVideo)
      .op("SetAlreadyWatchVideo", &GameData::SetAlreadyWatchVideo)
      .op("canSavePlayer", &GameData::canSavePlayer)
      .op("SetCanSavePlayerTo", &GameData::SetCanSavePlayerTo)
      .op("SetSavePointData", &GameData::SetSavePointData)
      .op("GetComeFrom", &GameData::GetComeFrom)
      .op("SetComeFrom", &GameData::SetComeFrom)
      .op("IsMonstercartutorialShow", &GameData::IsMonstercartutorialShow)
      .op("SetIsMonstercartutorialShow", &GameData::SetIsMonstercartutorialShow)
      .op("IscarControlstutorialShow", &GameData::IscarControlstutorialShow)
      .op("SetIscarControlstutorialShow", &GameData::SetIscarControlstutorialShow)
      .op("IsRateShow", &GameData::IsRateShow)
      .op("SetRateShow", &GameData::SetRateShow);
}

}  // namespace curbside
