#pragma once
// A small level scene for the level controller's tests: one course root per
// level with a start placement, the shipped cars, and every page, text and
// button the controller reaches, built in code.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "level/gear_manager.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "progress/game_data.h"

namespace curbside::test {

class LevelTest : public ::testing::Test {
 protected:
  LevelTest();
  ~LevelTest() override;

  /// Builds the level scene for the stored level and car, and runs its first frame.
  void StartLevel(bool withGearLever = false);
  /// Called at the end of the level scene's build: a test's own course props.
  std::function<void()> addToScene;
  /// Loading "InGame" builds the level scene again (set before StartLevel).
  bool reloadRebuilds = false;
  /// A dynamic 1 m box with its collider on the body's own object, resting on the ground at `at`.
  cb::GameObject* Body(const char* name, cb::Vec3 at);
  /// A static trigger box of `size` centred at `at`.
  cb::GameObject* Volume(const char* name, cb::Vec3 at, cb::Vec3 size);
  /// Moves an object (a body: teleports it).
  static void Place(cb::GameObject& g, cb::Vec3 at) { g.transform().SetPosition(at); }
  /// Registers a resource that only counts its instances in made[name] (they stay until destroyed).
  void Counted(const char* resource);
  std::map<std::string, int> made;
  GameManager& gm() { return *GameManager::instance.get(); }
  GearManager* gear() { return gear_.get(); }
  /// A named object of the scene (failing the test when absent).
  cb::GameObject& Obj(const char* name);
  /// Counts the live objects of that name.
  int Count(const char* name);
  /// How many of each short-lived sound the game has created so far.
  int clicks = 0;
  int beeps = 0;
  void Run(double seconds) { engine.RunFor(seconds); }
  /// Runs until the controller has put its first level-start work behind it
  /// and the player has pressed OK on a first-run tutorial page.
  void SkipTutorial();

  std::filesystem::path dir;
  cb::Engine engine;
  cb::TweenSystem tweens{engine};
  cb::ScriptedInputBackend input;
  cb::InputSystem inputSystem{engine, input};
  cb::PhysicsWorld physics;
  cb::Ref<GearManager> gear_;
};

/// Level 2 in play with the tutorial seen: the bay and its gauge, filled part by part.
class ParkingLevelTest : public LevelTest {
 protected:
  void SetUp() override {
    GameData::SetIscarControlstutorialShow("true");
    GameData::SetLevel(2);
    StartLevel();
  }
  void FillBay(std::initializer_list<const char*> parts) {
    for (const char* p : parts) gm().OnPark(p);
  }
  float Fill() { return gm().parkingImage->fillAmount; }
};

}  // namespace curbside::test
