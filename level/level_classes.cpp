/*
 * Calls StaticClass() on each level component in one place, so that their names are registered
 * before anything looks them up by text.
 */
#include "level/level_classes.h"

#include "level/desktop_keys.h"
#include "level/direction_handler.h"
#include "level/driving_sounds.h"
#include "level/game_manager.h"
#include "level/gear_manager.h"
#include "level/goal_guide.h"
#include "level/hit_detector.h"
#include "level/mobile_drive_buttons.h"
#include "level/on_finished.h"
#include "level/parking_controller.h"
#include "level/pedal_events.h"

// A new level component needs its include above and a call here; a class left out is not
// registered by this function.
void RegisterLevelClasses() {
  DesktopKeys::StaticClass();
  DirectionHandler::StaticClass();
  DrivingSounds::StaticClass();
  GameManager::StaticClass();
  GearManager::StaticClass();
  GoalGuide::StaticClass();
  HitDetector::StaticClass();
  MobileDriveButtons::StaticClass();
  OnFinished::StaticClass();
  ParkingController::StaticClass();
  PedalEvents::StaticClass();
}
