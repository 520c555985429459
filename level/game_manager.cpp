// The level controller: level start, the car, the tutorial page, pause and its
// buttons, the two routines that leave the level, and the direction sign.
#include "level/game_manager.h"

#include "ads/ads_iap_bridge.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_settings.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"

namespace curbside {

// Set in Start; DirectionHandler and DrivingSounds test it for null before using it.
cb::Ref<GameManager> GameManager::instance;
cb::Signal<GameManager&> GameManager::onWinEffect;
cb::Signal<GameManager&> GameManager::onLevelWon;
cb::Signal<GameManager&> GameManager::onHomeAsked;
cb::Signal<GameManager&, int> GameManager::onVideoRewarded;

namespace {

void SetActive(const cb::Ref<cb::GameObject>& r, bool on) {
  if (cb::GameObject* g = r.get()) g->SetActive(on);
}

// Only the exact text "On" counts as sound on.
bool SoundOn() { return cb::store::Current().GetString("Sound", "") == "On"; }

// Gives null for a negative index or one past the end, so callers can pass stored numbers
// unchecked and choose their own fallback.
template <class T>
T* At(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? const_cast<T*>(&v[static_cast<std::size_t>(i)]) : nullptr;
}

}  // namespace

// The order matters at the end: HideAllInGameContent has to run before StartGame, which shows the
// content again unless the tutorial page comes first.
void GameManager::Start() {
  GameData::starCollected = 3;
  GameData::SetCanSavePlayerTo("false");
  SetActive(canvasPages, true);
  instance = this;
  VideoRewardHost::levelHost.Connect(*this);
  AdsIAPBridge::HideBanner();
  SetCar();
  HideAllInGameContent();
  StartGame();
}

void GameManager::SetCar() {
  // A stored number that indexes nothing (an old or hand-edited save) falls
  // back to level 1 or vehicle 1 rather than leaving the player without a car.
  int level = GameData::GetLevel();
  // A listed placement whose object is gone counts as no course too, so the level number is only
  // kept when both its root and its start placement can be used.
  if (!At(Levels, level) || !At(carPos, level) || !At(carPos, level)->get()) {
    cb::log::Error("GameManager: no course for level " + std::to_string(level) + "; playing level 1");
    level = 1;
  }
  if (cb::GameObject* root = At(Levels, level) ? At(Levels, level)->get() : nullptr) root->SetActive(true);
  cb::GameObject* placement = At(carPos, level) ? At(carPos, level)->get() : nullptr;

  const int mode = GameData::GetCarMode();
  // Mode 3 picks from monstercar and mode 1 from rally; any other mode picks from retro. Monster
  // vehicles have a stored number of their own, while rally and retro share one.
  const std::vector<std::string>& set = mode == 3 ? monstercar : mode == 1 ? rally : retro;
  const int number = mode == 3 ? GameData::GetMonsterVehicleNo() : GameData::GetVehicleNo();
  const std::string* prototype = At(set, number);
  if (!prototype || prototype->empty()) {
    cb::log::Error("GameManager: no vehicle " + std::to_string(number) + " of car mode " + std::to_string(mode) +
                   "; driving vehicle 1");
    // This is null when the list has fewer than two entries, and the next test then leaves the
    // level without a car.
    prototype = At(set, 1);
  }
  if (!prototype || !placement) return;  // a scene without cars or courses: nothing to place
  // The pose is settled before the car is built, so it wakes where it stands.
  cb::Vec3 position = placement->transform().position();
  cb::Quat rotation = cb::QuatFromEuler(placement->transform().localEulerAngles());
  // A saved pose replaces the course's placement, raised by 5 on y: a car saved at height 2 is
  // built at height 7.
  if (GameData::canSaveLoad) {
    position = GameData::savedposition + cb::Vec3(0.f, 5.f, 0.f);
    rotation = GameData::savedRotation;
  }
  cb::Engine& engine = cb::Engine::Get();
  cb::GameObject* car = engine.Instantiate(*prototype, position, rotation);
  if (!car) return;
  player = car;
  car->SetActive(true);
  // Has to come after player is set, since the camera's target is read from it.
  FollowPlayer();
}

// Odd levels get skybox2 and even ones skybox1: level 7 leaves a remainder of 1, so skybox2.
void GameManager::SetSkyBox() { cb::RenderSettings::SetSkybox(GameData::GetLevel() % 2 != 0 ? skybox2 : skybox1); }

void GameManager::StartGame() {
  // The tutorial is marked as shown when it opens, not when it is confirmed, so it does not open
  // again even if the player leaves from it. The early return keeps stopTimer at its initial true
  // until OKOnTutorialcontrols clears it.
  if (!GameData::IscarControlstutorialShow()) {
    if (cb::Canvas* c = controlscanves.get()) c->SetEnabled(false);
    ChangeController(0);
    GameData::SetIscarControlstutorialShow("true");
    SetActive(carControlstutorialpage, true);
    return;
  }
  ShowAllInGameContent();
  SetTimer();
  stopTimer = false;
  _startTime = static_cast<float>(cb::Time::time());
}

void GameManager::OKOnTutorialcontrols() {
  if (cb::Canvas* c = controlscanves.get()) c->SetEnabled(true);
  SetActive(carControlstutorialpage, false);
  SetTimer();
  stopTimer = false;
  // The start time is taken only now, so the elapsed time in View leaves out the time spent on the
  // tutorial page.
  _startTime = static_cast<float>(cb::Time::time());
  ShowAllInGameContent();
}

namespace {
// A page in front of the player: active and grown to full size (pages wait shrunk to nothing).
bool Shown(const cb::Ref<cb::GameObject>& page) {
  const cb::GameObject* g = page.get();
  return g && g->activeInHierarchy() && g->transform().localScale().x > 0.99f;
}
bool Active(const cb::Ref<cb::GameObject>& obj) {
  const cb::GameObject* g = obj.get();
  return g && g->activeInHierarchy();
}
}  // namespace

// Reads the state without changing it. The first stage that matches wins, and a page still growing
// does not match yet: with the failed page at half size, no other page up and stopTimer set, the
// stage is Waiting.
LevelView GameManager::View() const {
  LevelView v;
  v.elapsed = cb::Time::time() - static_cast<double>(_startTime);
  v.score = animatedScore;
  v.car = player.get();
  v.crashCloseShown = Shown(closeBtnSM);
  v.badgeShown = Active(finishBadge);
  // The pages in the order they cover one another.
  if (Shown(levelFailedObj))
    v.stage = LevelStage::Failed;
  else if (Shown(saveMePanel))
    v.stage = LevelStage::OutOfTime;
  else if (Shown(saveMeCrash))
    v.stage = LevelStage::Crashed;
  else if (isPageThere && Active(LevelCompletedPanel))
    v.stage = LevelStage::Won;
  else if (Active(carControlstutorialpage))
    v.stage = LevelStage::Tutorial;
  else if (stopTimer || isPageThere)
    v.stage = LevelStage::Waiting;
  else
    v.stage = LevelStage::Driving;
  return v;
}

void GameManager::Update() {
  // Back from the background (the first frame after every hold, so after an app-open ad shown on
  // the way back has gone): the pause page opens where the back key would open it, before the
  // countdown moves on.
  if (pauseWhenBack_) {
    // Cleared whether or not the pause page opens, so a return during the tutorial does not bring
    // up a pause later on.
    pauseWhenBack_ = false;
    if (InPlay() && !isPageThere && !(pausePanel.get() && pausePanel->activeSelf())) OnPauseBtn();
  }
  TimerHandler();
  if (!cb::Input::GetBackKeyDown()) return;
  // An after-level page takes the back key before the pause panel is looked at; otherwise the key
  // toggles the pause.
  if (isPageThere) {
    onHomeAsked.Invoke(*this);
  } else if (pausePanel.get() && pausePanel->activeSelf()) {
    OnHidePause();
  } else {
    OnPauseBtn();
  }
}

void GameManager::OnApplicationPause(bool paused) {
  // Only the way out is noted; the next Update acts on it and the call for coming back changes
  // nothing.
  if (paused) pauseWhenBack_ = true;
}

bool GameManager::InPlay() const {
  const auto up = [](const cb::Ref<cb::GameObject>& page) { return page.get() && page->activeInHierarchy(); };
  return !stopTimer && !up(carControlstutorialpage) && !up(loadingPanel);
}

void GameManager::ShowDirection(int d) {
  cb::RawImage* sign = directionImage.get();
  if (!sign) return;
  // The sign is switched on before the picture is looked up, so a number outside dImage shows it
  // with the texture it already had.
  sign->SetEnabled(true);
  if (const std::string* picture = At(dImage, d)) sign->texture = *picture;
}

// ---- pause ----

void GameManager::OnPauseBtn() {
  OnClick();
  cb::AudioListener::volume = 0.f;
  cb::Time::SetTimeScale(0.f);
  // This also hides the banner, so ShowBanner has to come after it.
  HideAllInGameContent();
  ShowBanner();
  SetActive(pausePanel, true);
}

void GameManager::OnHidePause() {
  OnClick();
  HideBanner();
  if (SoundOn()) cb::AudioListener::volume = 1.f;
  cb::Time::SetTimeScale(1.f);
  ShowAllInGameContent();
  SetActive(pausePanel, false);
  // Settles the volume for both cases: 1 with sound on, 0 with sound off.
  CheckSound();
}

void GameManager::OnHomePause() {
  OnClick();
  // Undoes the 0 set by OnPauseBtn before the leaving routine starts.
  cb::Time::SetTimeScale(1.f);
  SetActive(pausePanel, false);
  // With sound off the volume stays at the 0 that OnPauseBtn set.
  if (SoundOn()) cb::AudioListener::volume = 1.f;
  StartRoutine(LoadMenu());
}

void GameManager::OnRetryPause() {
  OnClick();
  cb::Time::SetTimeScale(1.f);
  if (SoundOn()) cb::AudioListener::volume = 1.f;
  SetActive(pausePanel, false);
  StartRoutine(LoadLevelAgain());
}

void GameManager::OnSwitchCamera() { OnClick(); }

// ---- shared helpers ----

void GameManager::OnClick() {
  cb::Engine& engine = cb::Engine::Get();
  cb::GameObject* cam = engine.FindWithTag("MainCamera");
  cb::GameObject* click = engine.Instantiate("ButtonClick", cam ? cam->transform().position() : cb::Vec3(0.f));
  // Keeps the click object through a scene change, so leaving the level does not cut it off.
  if (click) engine.DontDestroyOnLoad(click);
}

void GameManager::HideAllInGameContent() {
  AdsIAPBridge::HideBanner();
  // The two lists are hidden differently: here the whole object goes inactive, while for
  // ingameImages only the Image is disabled and its object stays active.
  for (auto& img : InGameContent)
    if (cb::Image* i = img.get()) i->gameObject().SetActive(false);
  for (auto& img : ingameImages)
    if (cb::Image* i = img.get()) i->SetEnabled(false);
}

// Reverses HideAllInGameContent except for the banner, which stays hidden until ShowBanner is
// called.
void GameManager::ShowAllInGameContent() {
  for (auto& img : InGameContent)
    if (cb::Image* i = img.get()) i->gameObject().SetActive(true);
  for (auto& img : ingameImages)
    if (cb::Image* i = img.get()) i->SetEnabled(true);
}

void GameManager::CheckSound() { cb::AudioListener::volume = SoundOn() ? 1.f : 0.f; }

void GameManager::ShowBanner() { AdsIAPBridge::ShowBanner(); }
void GameManager::HideBanner() { AdsIAPBridge::HideBanner(); }

void GameManager::ShowLoadingPage() {
  ShowBanner();
  SetActive(luckyPanel, false);
  SetActive(loadingPanel, true);
  // The upper bound is excluded, so the index stays inside msg: ten tips would give 0 to 9.
  if (cb::Text* t = loadingMsg.get())
    t->text = msg[static_cast<std::size_t>(cb::random::RangeExclusive(0, static_cast<int>(msg.size())))];
}

// The loading page stays up for 0.5 + 1 + 3 = 4.5 seconds before the scene loads.
// GameData::canSaveLoad is left as it is, so if it is still set SetCar uses the saved pose again.
cb::Routine GameManager::LoadLevelAgain() {
  ShowLoadingPage();
  co_await cb::Wait(0.5f);
  co_await cb::Wait(1.f);
  co_await cb::Wait(3.f);
  cb::Engine::Get().LoadScene("InGame");
}

// Waits 0.65 + 0.45 + 1 + 3 = 5.1 seconds in all, then drops the saved pose so that the next level
// starts from its own placement.
cb::Routine GameManager::LoadMenu() {
  ShowLoadingPage();
  co_await cb::Wait(0.65f);
  co_await cb::Wait(0.45f);
  co_await cb::Wait(1.f);
  co_await cb::Wait(3.f);
  GameData::canSaveLoad = false;
  cb::Engine::Get().LoadScene("Menu");
}

void GameManager::FollowPlayer() {
  cb::Engine& engine = cb::Engine::Get();
  if (auto* cam = engine.FindObjectOfType<cb::FollowCamera>()) {
    if (cb::GameObject* car = player.get()) cam->SetTarget(car);
    // Near the bay the camera rises to show its lines and the car's corners together.
    cb::GameObject* goal = engine.Find("Bay");
    // A level without an object named "Bay" focuses on "Finish" instead.
    cam->focus = goal ? goal : engine.Find("Finish");
  }
}

}  // namespace curbside
