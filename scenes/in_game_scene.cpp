#include "scenes/in_game_scene.h"

#include "level/driving_sounds.h"
#include "level/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "cars/car_catalog.h"
#include "cars/car_factory.h"
#include "platform/vehicle/follow_camera.h"
#include "scenes/course_builder.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"
#include "scenes/level_hud.h"
#include "scenes/level_pages.h"
#include "scenes/resources.h"
#include "scenes/ui_kit.h"
#include "platform/ui/button.h"

namespace curbside {

namespace {

// The level roots and start placements by level number; entry 0 stays empty.
void BuildCourses(cb::Engine& engine, GameManager& gm, const CourseSet& courses) {
  gm.Levels.emplace_back();
  gm.carPos.emplace_back();
  for (const Course& c : courses.courses()) {
    const BuiltCourse built = BuildCourse(engine, c);
    gm.Levels.emplace_back(built.root);
    gm.carPos.emplace_back(built.start);
  }
}

// The car sets by car mode, as resource names indexed by vehicle number.
void ListCars(GameManager& gm, const CarCatalog& cars) {
  for (int mode = 1; mode <= 3; ++mode) {
    std::vector<std::string>& set = mode == 1 ? gm.rally : mode == 2 ? gm.retro : gm.monstercar;
    set.assign(1, "");
    for (int n = 1; n <= cars.Count(mode); ++n) set.push_back(CarFactory::ResourceName(mode, n));
  }
  gm.fireEffectPref = kCompletionEffect;
}

void BuildCamera(cb::Engine& engine) {
  cb::GameObject* cam = engine.CreateObject("MainCamera");
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition({0.f, 4.f, -8.f});
  cam->AddComponent<cb::Camera>();
  cam->AddComponent<cb::FollowCamera>();
}

cb::AudioSource* Source(cb::Engine& engine, const char* name, const char* clip, bool loop, bool playNow) {
  auto* s = engine.CreateObject(name)->AddComponent<cb::AudioSource>();
  s->clip = clip;
  s->loop = loop;
  s->playOnAwake = playNow;
  return s;
}

// The motor hums from the start, quietly until the gas is pressed.
void BuildSounds(cb::Engine& engine, GameManager& gm) {
  gm.acceleration = Source(engine, "Motor", "EngineHum", true, true);
  gm.acceleration->SetVolume(0.2f);
  gm.brakeSource = Source(engine, "BrakeSound", "Brake", false, false);
  gm.crashSound = Source(engine, "CrashSound", "Crash", false, false);
  gm.startCarSound = &Source(engine, "StartCarSound", "CarStart", false, false)->gameObject();
  // The motor's pitch and timbre, the tyres and the parking gauge.
  auto* sounds = engine.CreateObject("DrivingSounds")->AddComponent<DrivingSounds>();
  sounds->squeal = Source(engine, "TyreSkidSound", "TyreSkid", true, false);
  sounds->gauge = Source(engine, "GaugeSound", "GaugeTick", false, false);
}

}  // namespace

void BuildInGameScene(cb::Engine& engine) {
  std::string error;
  if (!LoadGameCourses(error)) {
    // The launcher checks the courses before anything starts; a run that got
    // here without them builds no half a course but stops.
    cb::log::Error(error);
    engine.Quit();
    return;
  }
  // The controller comes first: the controls call it when they start.
  auto* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  BuildCamera(engine);
  BuildCourses(engine, *gm, GameCourses());
  ListCars(*gm, GameCars());
  BuildSounds(engine, *gm);
  UiKit ui(engine);
  BuildLevelHud(ui, *ui.Canvas("ControlsCanvas", 0), *gm);
  cb::GameObject* pages = ui.Canvas("CanvasPages", 10);
  BuildLevelPages(ui, *pages, *gm);
  pages->SetActive(false);  // the level start shows it
  BuildLevelPopUp(ui, *ui.Canvas("PopUpCanvas", 20));
  // Held upright mid-drive: the pause page opens behind the "turn your phone" screen, as the
  // pause button would open it; the player resumes from it once the screen is wide again.
  PortraitGuard* portrait = ui.PortraitScreen();
  portrait->onUpright.AddPersistentListener([&engine] {
    cb::GameObject* pause = engine.Find("PauseButton");
    cb::Button* b = pause ? pause->GetComponent<cb::Button>() : nullptr;
    if (b && b->ReceivesPointer()) b->Click();
  });
  gm->SetSkyBox();
}

}  // namespace curbside
