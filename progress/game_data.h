#pragma once
// GameData: the one place where the game's saved state is named. Static
// operations over the progress store (no cache: every read and write goes to
// the store at once) and the few process-wide values that outlive a scene.
#include <string>

#include "platform/core/class_builder.h"
#include "platform/core/math.h"

namespace curbside {

class GameData {
  CB_CLASS(GameData)
 public:
  GameData() = delete;

  // Process-wide values (never stored).
  static int currentMode;
  static bool canSaveLoad;
  static cb::Vec3 savedposition;
  static cb::Quat savedRotation;
  static int starCollected;
  static bool Mostercarselected;

  static int GetCoins();
  static void SetCoins(int coins);
  static int GetCarMode();
  static void SetCarMode(int mode);
  static int GetLevel();
  static void SetLevel(int no);
  static int GetVehicleNo();
  static void SetVehicleNo(int no);
  static int GetMonsterVehicleNo();
  static void SetMonsterVehicleNo(int no);
  static int GetTotalScore();
  static void SetTotalScore(int totalScore);
  static int GetLevelBest(int level, int mode);
  static void SetLevelBest(int levelBest, int level, int mode);
  static int GetCurrentLevelStar(int levelNo, int mode);
  static void SetCurrentLevelStar(int levelNo, int noOfStar, int mode);
  static bool IsLevelUnlock(int levelNo, int mode);
  static void UnlockLevel(int levelNo, int mode);
  static bool IsVehicleUnlock(int vehicleNo, int mode);
  static void UnLockVehicle(int vehicleNo, int mode);
  static bool IsMonstercarUnlock(int vehicleNo);
  static void UnLockMonsterCar(int vehicleNo);
  static int AlreadyWatchVideo(int ofIndex, std::string typeOfReward);
  static void SetAlreadyWatchVideo(int ofIndex, int count, std::string typeOfReward);
  static bool canSavePlayer();
  static void SetCanSavePlayerTo(std::string val);
  /// Records a save point: the object's world position and rotation.
  static void SetSavePointData(cb::GameObject* obj);
  static std::string GetComeFrom();
  static void SetComeFrom(std::string val);
  static bool IsMonstercartutorialShow();
  static void SetIsMonstercartutorialShow(std::string val);
  static bool IscarControlstutorialShow();
  static void SetIscarControlstutorialShow(std::string val);
  static bool IsRateShow();
  static void SetRateShow(std::string val);
};

}  // namespace curbside
