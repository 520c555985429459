/*
 * Builds a small level scene in code and drives it for the level tests. The constructor opens a
 * store in a directory named after the process and the test, and registers the cars, two counted
 * sounds and empty Menu and InGame scenes. StartLevel registers the scene builder, loads it and
 * runs one frame, after which the controller's static instance has to be set. What the build
 * reads, such as addToScene and reloadRebuilds, and stored values such as the level must be in
 * place before that call.
 */
#include "tests/level/level_fixture.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "cars/car_catalog.h"
#include "cars/car_factory.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/core/core_classes.h"
#include "platform/tween/tween_classes.h"
#include "platform/input/input_classes.h"
#include "platform/anim/anim_classes.h"
#include "platform/audio/audio_classes.h"
#include "platform/physics/physics_classes.h"
#include "platform/render/render_classes.h"
#include "platform/ui/ui_classes.h"
#include "platform/vehicle/vehicle_classes.h"
#include "progress/progress_classes.h"
#include "ads/ads_classes.h"
#include "level/level_classes.h"
#include "tests/register_classes.h"

namespace curbside::test {

namespace {

// The loop in BuildLevel counts from 1 up to but not including this number, so a stored level
// above 3 has no course root or start placement of its own.
constexpr int kLevels = 4;  // roots 0 (unused) to 3

// Goes through the engine singleton, so an engine must be alive. The object is switched off before
// it is returned, so components that a caller adds to an inactive one join it while it is already
// off.
cb::GameObject* Make(const char* name, cb::GameObject* parent = nullptr, bool active = true) {
  cb::GameObject* g = cb::Engine::Get().CreateObject(name, parent);
  g->SetActive(active);
  return g;
}

template <class T>
T* With(const char* name, cb::GameObject* parent = nullptr) {
  return Make(name, parent)->AddComponent<T>();
}

cb::Ref<cb::Text> Label(const char* name) { return With<cb::Text>(name); }

// Active but scaled to nothing in x and y, so a page counts as open once its scale has grown to 1,
// not when it is switched on.
cb::GameObject* Page(const char* name) {
  cb::GameObject* g = Make(name);
  g->transform().SetLocalScale(cb::Vec3(0.f, 0.f, 1.f));
  return g;
}

// The statics load the catalog once per process and later tests share it. The expectation runs on
// each call, so a failed load is reported in each test that asks for the cars.
const CarCatalog& Cars() {
  static CarCatalog catalog;
  static std::string error;
  static const bool loaded = catalog.Load(CURBSIDE_ASSET_DIR "/cars.json", error);
  EXPECT_TRUE(loaded) << error;
  return catalog;
}

// Runs inside the scene load and fills the controller's fields by hand. gearOut is written only
// when a lever is asked for; otherwise it keeps what it held.
void BuildLevel(bool withGearLever, cb::Ref<GearManager>& gearOut) {
  cb::Engine& e = cb::Engine::Get();
  cb::GameObject* ground = Make("Ground");
  // The box is 1 thick, so with its centre at -0.5 its top face lies at y = 0, the height of the
  // start placements.
  ground->transform().SetLocalPosition({0, -0.5f, 0});
  ground->AddComponent<cb::BoxCollider>()->size = {400, 1, 400};

  auto* gm = With<GameManager>("GameManager");
  gm->canvasPages = Make("CanvasPages", nullptr, false);
  // Both lists open with an empty entry, so that the level number is the index: Levels[2] is
  // Level2 and carPos[2] stands at x = 20.
  gm->Levels.emplace_back();
  gm->carPos.emplace_back();
  for (int i = 1; i < kLevels; ++i) {
    const std::string n = std::to_string(i);
    gm->Levels.emplace_back(Make(("Level" + n).c_str(), nullptr, false));
    cb::GameObject* pos = Make(("CarPos" + n).c_str());
    pos->transform().SetLocalPosition({10.f * static_cast<float>(i), 0.f, 0.f});
    pos->transform().SetLocalEulerAngles({0, 90, 0});
    gm->carPos.emplace_back(pos);
  }
  for (int mode = 1; mode <= 3; ++mode) {
    std::vector<std::string>& set = mode == 1 ? gm->rally : mode == 2 ? gm->retro : gm->monstercar;
    // An empty first name again makes the car number the index. The names come from the same class
    // that registers the car resources in the constructor, which keeps the two in step.
    set.emplace_back();
    const int count = mode == 3 ? CarCatalog::kMonsterCount : CarCatalog::kRegularCount;
    for (int n = 1; n <= count; ++n) set.push_back(CarFactory::ResourceName(mode, n));
  }
  gm->carControlstutorialpage = Make("TutorialPage", nullptr, false);
  gm->controlscanves = With<cb::Canvas>("ControlsCanvas");
  gm->pausePanel = Make("PausePanel", nullptr, false);
  gm->InGameContent = {With<cb::Image>("Pedals"), With<cb::Image>("GearLever")};
  gm->ingameImages = {With<cb::Image>("Timer")};
  gm->directionImage = With<cb::RawImage>("DirectionSign");
  gm->directionImage->SetEnabled(false);
  gm->dImage = {"arrowLeft", "arrowRight", "arrowStraight"};
  gm->loadingPanel = Make("LoadingPanel", nullptr, false);
  gm->loadingMsg = Label("LoadingMsg");
  gm->timerText = Label("TimerText");
  gm->parkingImage = With<cb::Image>("ParkingGauge");
  gm->parkingImage->gameObject().SetActive(false);
  gm->saveMePanel = Page("SaveMePanel");
  gm->saveMeCrash = Page("SaveMeCrash");
  gm->closeBtnSM = Page("CloseSaveMeCrash");
  gm->levelFailedObj = Page("LevelFailed");
  auto* jingle = gm->levelFailedObj->AddComponent<cb::AudioSource>();
  jingle->SetEnabled(false);
  gm->failReasonText = Label("LevelFailedReason");
  gm->crashSound = With<cb::AudioSource>("CrashSound");
  gm->crashSound->playOnAwake = false;
  gm->startCarSound = Make("StartCarSound");
  gm->startCarSound->AddComponent<cb::AudioSource>()->playOnAwake = false;
  gm->brakeNormal = Make("Brake");
  gm->brakeNormal->AddComponent<cb::RectTransform>();
  gm->steeringBtn = Make("WheelModeButton");
  gm->accelBtn = Make("TiltModeButton");
  gm->arrowBtn = Make("ArrowModeButton");
  for (auto* b : {gm->steeringBtn.get(), gm->accelBtn.get(), gm->arrowBtn.get()}) b->AddComponent<cb::Button>();
  gm->acceleration = With<cb::AudioSource>("Motor");
  gm->acceleration->loop = true;
  gm->acceleration->SetVolume(0.2f);
  gm->brakeSource = With<cb::AudioSource>("BrakeSound");
  gm->brakeSource->playOnAwake = false;
  gm->LevelCompletedPanel = Page("LevelCompletedPanel");
  gm->LevelCompletedPanel->SetActive(false);
  gm->blackFadeCom = Make("BlackFade", nullptr, false);
  gm->levelcleared = Make("LevelCleared", nullptr, false);
  gm->gamewin = Make("GameWin", nullptr, false);
  gm->ratebyWin = Make("RateByWin", nullptr, false);
  gm->scoreTxt = Label("ScoreTxt");
  gm->scoreBorderTxt = Label("ScoreBorderTxt");
  gm->levelbestTxt = Label("BestTxt");
  gm->levelbestborderTxt = Label("BestBorderTxt");
  gm->totalTxt = Label("TotalTxt");
  gm->totalborderTxt = Label("TotalBorderTxt");
  for (const char* s : {"Star1", "Star2", "Star3"}) gm->stars.emplace_back(Make(s, nullptr, false));
  gm->bottomContent = Make("BottomContent");
  gm->bottomContent->transform().SetLocalPosition({0, -400, 0});
  gm->finishBadge = Make("FinishBadge", nullptr, false);
  gm->finishBadge->AddComponent<cb::Animator>();
  gm->coinsAnimationPack = Make("CoinsAnimation", nullptr, false);
  gm->minutesRewards = Make("MinutesRewards");
  gm->levlcomcoins = Label("CoinsTxt");
  gm->luckyPanel = Make("LuckyPanel");

  cb::GameObject* cam = Make("MainCamera");
  cam->tag = "MainCamera";
  cam->AddComponent<cb::FollowCamera>();

  if (withGearLever) {
    cb::GameObject* lever = Make("GearLever");
    auto* g = lever->AddComponent<GearManager>();
    g->gearObj = Make("Knob", lever);
    const struct {
      const char* name;
      float y;
    } stops[] = {{"StopR", 90}, {"StopBtw", 45}, {"StopD", 0}, {"StopP", -60}};
    // In the same order as stops, because the loop stores stop i through slot i. Reordering one
    // table alone would put the lever's positions in the wrong fields, for example R at height 0
    // in place of 90.
    cb::Ref<cb::GameObject>* slots[] = {&g->pointR, &g->pointBtw, &g->pointD, &g->pointP};
    for (int i = 0; i < 4; ++i) {
      cb::GameObject* s = Make(stops[i].name, lever);
      s->transform().SetLocalPosition({0, stops[i].y, 0});
      *slots[i] = s;
    }
    gearOut = g;
  }
  (void)e;
}

// The factory keeps a reference to the counter, so the counter has to outlive the registration;
// clicks and beeps do, being declared before the engine in the fixture. Each sound is queued for
// destruction but the count never goes down, so it is a total and not the number still alive.
cb::ResourceFactory ShortSound(int& made) {
  return [&made](cb::GameObject& g) {
    ++made;
    cb::Engine::Get().Destroy(&g, 1.f);
  };
}

}  // namespace

LevelTest::LevelTest() {
  cb::log::SetEcho(false);
  cb::log::Clear();
  // The process id keeps parallel runs apart and the test name keeps tests of one run apart. Ids
  // can come round again, so a leftover directory is removed before the store is opened.
  dir = std::filesystem::temp_directory_path() / ("level-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  cb::store::SetCurrent(cb::Store::Open((dir / "progress.db").string()));
  CarFactory::RegisterResources(engine, Cars());
  engine.RegisterResource("ButtonClick", ShortSound(clicks));
  engine.RegisterResource("BeapSound", ShortSound(beeps));
  // Empty builds let the controller load these scenes by name without anything being built.
  // StartLevel registers InGame again when reloadRebuilds is set.
  engine.RegisterScene("Menu", [] {});
  engine.RegisterScene("InGame", [] {});
  // Each test starts at normal speed, whatever scale an earlier one ended with.
  cb::Time::SetTimeScale(1.f);
}

// The store is detached before its directory is deleted. The engine and its objects are members,
// so they are destroyed after this body, when no store is current.
LevelTest::~LevelTest() {
  cb::store::SetCurrent(nullptr);
  std::filesystem::remove_all(dir);
  cb::log::SetEcho(true);
}

// The closure reads addToScene when the scene is built, so a rebuilding reload adds the test's
// props again. The assertion at the end returns from this function only: a test body that calls it
// runs on, and gm() would then dereference an empty instance.
void LevelTest::StartLevel(bool withGearLever) {
  auto build = [this, withGearLever] {
    BuildLevel(withGearLever, gear_);
    if (addToScene) addToScene();
  };
  engine.RegisterScene("TestLevel", build);
  if (reloadRebuilds) engine.RegisterScene("InGame", build);
  engine.LoadSceneNow("TestLevel");
  engine.RunFrames(1);
  ASSERT_TRUE(GameManager::instance) << "the controller registers itself at level start";
}

// Does nothing when the page is inactive, so it also suits a player who has seen the tutorial.
// Call it after StartLevel, since the page has to exist and the controller needs its first frame.
void LevelTest::SkipTutorial() {
  if (Obj("TutorialPage").activeSelf()) gm().OKOnTutorialcontrols();
}

// The search takes in inactive objects, as many pages here start switched off.
cb::GameObject& LevelTest::Obj(const char* name) {
  cb::GameObject* g = engine.Find(name, true);
  EXPECT_NE(g, nullptr) << name;
  static cb::GameObject* none = nullptr;
  if (!g) {
    if (!none) none = engine.CreateObject("missing");
    return *none;
  }
  return *g;
}

// The point given is the one under the box: (4, 0, 2) puts the centre at (4, 0.5, 2). Place adds
// no such lift, so a body moved with it needs the height of its centre.
cb::GameObject* LevelTest::Body(const char* name, cb::Vec3 at) {
  cb::GameObject* g = engine.CreateObject(name);
  g->transform().SetLocalPosition(at + cb::Vec3(0.f, 0.5f, 0.f));
  g->AddComponent<cb::Rigidbody>()->mass = 10.f;
  g->AddComponent<cb::BoxCollider>();
  return g;
}

// No lift is added here, unlike in Body: a volume 2 high placed at y = 0 reaches from -1 to 1.
cb::GameObject* LevelTest::Volume(const char* name, cb::Vec3 at, cb::Vec3 size) {
  cb::GameObject* g = engine.CreateObject(name);
  g->transform().SetLocalPosition(at);
  auto* box = g->AddComponent<cb::BoxCollider>();
  box->size = size;
  box->SetTrigger(true);
  return g;
}

// The name is copied into the factory, so the caller's pointer need not last. The tally goes up
// with each instance and never down; Count gives those still alive.
void LevelTest::Counted(const char* resource) {
  engine.RegisterResource(resource, [this, name = std::string(resource)](cb::GameObject&) { ++made[name]; });
}

// Objects queued for destruction can still be in the engine's list, so they are left out by hand.
int LevelTest::Count(const char* name) {
  int n = 0;
  for (cb::GameObject* g : engine.Objects()) n += g->name == name && !g->destroyQueued();
  return n;
}

}  // namespace curbside::test

CB_TEST_REGISTERS(cb::RegisterCoreClasses(); cb::RegisterTweenClasses(); cb::RegisterInputClasses();
                  cb::RegisterAnimClasses(); cb::RegisterAudioClasses(); cb::RegisterPhysicsClasses();
                  cb::RegisterRenderClasses(); cb::RegisterUiClasses(); cb::RegisterVehicleClasses();
                  curbside::RegisterProgressClasses(); curbside::RegisterAdsClasses();
                  curbside::RegisterLevelClasses(););
