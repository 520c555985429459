#include "app/autoplay_driver.h"

#include <algorithm>
#include <cmath>

#include "app/game_host.h"
#include "level/game_manager.h"
#include "level/gear_manager.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/press_widget.h"
#include "platform/vehicle/vehicle_settings.h"
#include "progress/game_data.h"

namespace curbside {

namespace {

constexpr double kThinkTime = 0.4;       // seconds between two clicks, as a person's hand
constexpr double kAdLookTime = 0.5;      // a full-screen ad is closed after this long
constexpr double kBadgeLookTime = 0.5;   // the panel is read this long after its badge shows
constexpr double kShiftTime = 0.5;       // the lever settles before the car moves off again
constexpr double kVideoPatience = 15.0;  // a skip's video not shown by then is not coming
constexpr const char* kWidgetNames[] = {"GasPedal", "BrakePedal", "LeftButton", "RightButton"};

// A button a person can see: grown to full size and inside the 1280 x 720 canvas
// (pages wait off screen or shrunk to nothing).
bool OnScreen(const cb::GameObject& g) {
  if (!g.activeInHierarchy()) return false;
  const cb::Transform& t = g.transform();
  const cb::Vec3 scale = t.lossyScale();
  if (scale.x < 0.9f || scale.y < 0.9f) return false;
  const cb::Vec3 p = t.position() - const_cast<cb::Transform&>(t).root().position();
  return std::abs(p.x) <= 640.f && std::abs(p.y) <= 360.f;
}

float Wheelbase(const cb::CarController& car) {
  float front = -1e9f, rear = 1e9f;
  for (const cb::WheelSetup& w : car.wheels) {
    front = std::max(front, w.position.z);
    rear = std::min(rear, w.position.z);
  }
  return car.wheels.empty() ? 2.5f : front - rear;
}

CarState StateOf(const cb::CarController& car) {
  CarState s;
  const cb::Vec3 p = car.transform().position();
  const cb::Vec3 f = car.transform().forward();
  s.position = {p.x, p.z};
  const cb::Vec2 flat(f.x, f.z);
  s.forward = glm::length(flat) > 1e-4f ? glm::normalize(flat) : cb::Vec2(0.f, 1.f);
  s.speed = car.speed() / 3.6f;
  s.wheelbase = Wheelbase(car);
  // The controller turns the wheels less at speed; full steering means this many degrees now.
  s.steerLimit = car.SteerLimitAt(car.speed());
  return s;
}

}  // namespace

AutoplayDriver::AutoplayDriver(GameHost& host, const CourseSet& courses, int levels, std::FILE* out)
    : host_(host), engine_(host.engine()), courses_(courses), target_(levels), out_(out) {
  engine_.AddSystem(this);
}

AutoplayDriver::~AutoplayDriver() { engine_.RemoveSystem(this); }

// ---------------------------------------------------------------- the frame

void AutoplayDriver::BeginFrame() {
  if (done_) return;
  if (engine_.SceneIndex() != sceneIndex_) SceneStarted();
  // A full-screen ad covers the game: nothing else can be pressed until it is gone.
  if (CloseAds()) return;
  if (engine_.time().unscaledTime - lastDecision_ > kStuckSeconds) {
    std::fprintf(out_, "autoplay: stuck in scene %s\n", engine_.SceneName().c_str());
    return Finish(true);
  }
  if (engine_.SceneName() == "Menu") InMenu();
  if (engine_.SceneName() == "InGame") InLevel();
}

void AutoplayDriver::HeldFrame() {
  if (!done_) CloseAds();
}

void AutoplayDriver::SceneStarted() {
  sceneIndex_ = engine_.SceneIndex();
  sceneStart_ = engine_.time().unscaledTime;
  nextAction_ = sceneStart_ + kThinkTime;
  menuLoadAsked_ = menuPlayed_ = false;
  menuClicked_.clear();
  stroke_ = {};
  widgets_ = {};
  if (engine_.SceneName() != "InGame") return;
  level_ = GameData::GetLevel();
  course_ = courses_.Find(level_);
  follower_ = course_ ? std::make_unique<LineFollower>(course_->line) : nullptr;
  phase_ = Phase::Arriving;
  phaseStart_ = engine_.time().time;
  timedOut_ = parkAsked_ = reported_ = started_ = false;
}

// Ads are closed after a look; a rewarded video (only ever asked for to skip a level) is watched to the end.
bool AutoplayDriver::CloseAds() {
  cb::ads::SimulatedNetwork& ads = host_.adsNetwork();
  const cb::ads::FullScreenOverlay* ad = ads.Overlay();
  if (!ad) return false;
  ReleaseAll();
  // Timed by the ads SDK's clock: the game's stands still while the ad holds it.
  if (engine_.time().realtimeSinceStartup - ad->shownAt < kAdLookTime) return true;
  if (ad->format == cb::ads::AdFormat::Rewarded) {
    if (!ad->closeWhenEarned) ads.EarnReward();
  } else if (ad->CloseShown()) {
    ads.CloseFullScreen();
  }
  return ads.Overlay() != nullptr;
}

int AutoplayDriver::exitCode() const {
  return done_ && failedLevels_ == 0 && !stuck_ && completed_ > 0 && FailedWrites() == 0 ? 0 : 1;
}

long long AutoplayDriver::FailedWrites() { return cb::store::HasCurrent() ? cb::store::Current().failedWrites() : 0; }

void AutoplayDriver::Finish(bool stuck) {
  stuck_ = stuck_ || stuck;
  done_ = true;
  if (const long long failed = FailedWrites())
    std::fprintf(out_, "autoplay: %lld store write%s did not reach the file\n", failed, failed == 1 ? "" : "s");
  ReleaseAll();
  std::fflush(out_);
  engine_.Quit();
}

// ---------------------------------------------------------------- input

bool AutoplayDriver::Ready() const { return engine_.time().unscaledTime >= nextAction_; }

bool AutoplayDriver::Click(const char* object) {
  if (!Ready()) return false;
  cb::GameObject* g = engine_.Find(object);
  cb::Button* b = g ? g->GetComponent<cb::Button>() : nullptr;
  if (!b || !OnScreen(*g) || !b->Click()) return false;
  cb::log::Trace(std::string("autoplay: click ") + object);
  nextAction_ = engine_.time().unscaledTime + kThinkTime;
  return true;
}

void AutoplayDriver::Press(Widget which, float amount) {
  cb::Ref<cb::PressWidget>& ref = widgets_[static_cast<std::size_t>(which)];
  if (!ref) {
    // Found once a scene: the level's controls stay where they were built.
    cb::GameObject* g = engine_.Find(kWidgetNames[static_cast<std::size_t>(which)], true);
    if (g) ref = g->GetComponent<cb::PressWidget>();
  }
  cb::PressWidget* w = ref.get();
  if (!w || !w->isActiveAndEnabled()) return;
  if (amount > 0.f)
    w->Hold(amount);
  else if (w->pressed())
    w->Release();
}

void AutoplayDriver::ReleaseAll() {
  for (Widget w : {Widget::Gas, Widget::Brake, Widget::Left, Widget::Right}) Press(w, 0.f);
}

// ---------------------------------------------------------------- the menu

void AutoplayDriver::InMenu() {
  if (skipTo_ > 0) {
    // The skip did not come: the driver moves on by its own hand.
    GameData::UnlockLevel(skipTo_, GameData::currentMode);
    GameData::SetLevel(skipTo_);
    skipTo_ = 0;
  }
  if (!Ready() || menuPlayed_) return;
  if (stroke_.frames > 0) return Stroke();
  // A locked car on the vehicle page (the stored one may be): step back to one that plays, as a
  // person would; a family still locked: back to the first.
  if (Visible("PlayerUnlockMessage")) {
    Click("TapButton1");
    return;
  }
  if (Visible("BuyButton") && !Visible("PlayButton")) {
    Click("PrePlayerButton");
    return;
  }
  // The menu's own way in: its play button, the stored level's button, the vehicle page's play;
  // each pressed once a visit, as the page it brings up moves on. A stored level that has no
  // button plays level 1, as the level itself would.
  std::string levelButton = "LevelButton" + std::to_string(GameData::GetLevel());
  if (!engine_.Find(levelButton, true)) levelButton = "LevelButton1";
  for (const char* name : {"MonsterCarTutorialButton", "PlayButton", levelButton.c_str(), "MenuPlayButton"}) {
    if (menuClicked_.count(name)) continue;
    cb::GameObject* g = engine_.Find(name);
    cb::Button* b = g ? g->GetComponent<cb::Button>() : nullptr;
    if (!b || !b->ReceivesPointer()) continue;
    // A card outside the visible part of its list is brought in by a drag first.
    if (!InView(*g)) return;
    if (!Click(name)) continue;
    menuClicked_.insert(name);
    menuPlayed_ = std::string(name) == "PlayButton";  // the level loads behind the loading page
    return;
  }
  // A menu without its buttons: start the stored level the way the menu's play would.
  if (!engine_.Find("MenuPlayButton", true) && !menuLoadAsked_) {
    menuLoadAsked_ = true;
    engine_.LoadScene("InGame");
  }
}

bool AutoplayDriver::Visible(const char* object) const {
  cb::GameObject* g = engine_.Find(object);
  return g && OnScreen(*g);
}

// A card in a scroll area is in view when it lies whole inside the area and the list has come
// to rest; otherwise a stroke of the finger starts towards it.
bool AutoplayDriver::InView(cb::GameObject& card) {
  cb::ScrollRect* scroll = card.GetComponentInParent<cb::ScrollRect>();
  cb::RectTransform* rect = card.GetComponent<cb::RectTransform>();
  if (!scroll || !rect || !scroll->isActiveAndEnabled()) return true;
  if (glm::length(scroll->velocity()) > 0.f) return false;  // still coasting
  const cb::Vec2 offset = scroll->OffsetToShow(*rect);
  if (glm::length(offset) < 0.5f) return true;
  // Press, move for a few frames (never further than the card is), hold still a moment so the
  // list barely coasts, and lift.
  const cb::Vec2 step = offset / std::max(1.f, std::ceil(glm::length(offset) / kStrokeStep));
  const int moving = static_cast<int>(std::lround(glm::length(offset) / std::max(glm::length(step), 1e-3f)));
  stroke_ =
      FingerStroke{cb::Ref<cb::ScrollRect>(scroll), step, std::min(moving, kStrokeFrames), kStrokeFrames + kStrokeHold};
  scroll->BeginDrag();
  cb::log::Trace("autoplay: drag " + scroll->gameObject().name);
  Stroke();
  return false;
}

void AutoplayDriver::Stroke() {
  cb::ScrollRect* scroll = stroke_.scroll.get();
  if (!scroll) {
    stroke_ = {};
    return;
  }
  const int done = kStrokeFrames + kStrokeHold - stroke_.frames;
  const float dt = std::max(engine_.time().unscaledDeltaTime, 1.f / 60.f);
  scroll->DragBy(done < stroke_.moving ? stroke_.step : cb::Vec2{0.f}, dt);
  if (--stroke_.frames > 0) return;
  scroll->EndDrag();
  stroke_ = {};
  nextAction_ = engine_.time().unscaledTime + kThinkTime * 0.5;
}

// ---------------------------------------------------------------- the level

void AutoplayDriver::InLevel() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || !course_) return;
  if (phase_ == Phase::Skipping) return WhileSkipping();
  const LevelView level = gm->View();
  switch (level.stage) {
    case LevelStage::Failed: return OnFailed();
    case LevelStage::OutOfTime:
      timedOut_ = true;
      ReleaseAll();
      Click("CloseSaveMeButton");
      return;
    case LevelStage::Crashed:
      ReleaseAll();
      if (level.crashCloseShown) Click("CloseSaveMeCrash");
      return;
    case LevelStage::Won: return OnCompleted(level);
    case LevelStage::Tutorial: Click("TutorialOkButton"); return;
    case LevelStage::Waiting: return;
    case LevelStage::Driving: return Drive(level);
  }
}

void AutoplayDriver::Drive(const LevelView& level) {
  cb::GameObject* player = level.car;
  cb::CarController* car = player ? player->GetComponent<cb::CarController>() : nullptr;
  if (!car) return;
  const double now = engine_.time().time;
  switch (phase_) {
    case Phase::Arriving: {
      // The first level starts with the lever in P: a player puts it into D before driving off.
      GearManager* gear = engine_.FindObjectOfType<GearManager>();
      if (now - phaseStart_ < kShiftTime || !gear) return;
      if (gear->currentPoint == "P" && !Click("GearDButton")) return;
      // A retry after a time-out may start at the save point passed: the line goes on from there.
      if (!started_) follower_->StartFrom(StateOf(*car).position);
      started_ = true;
      phase_ = Phase::Driving;
      phaseStart_ = now;
      return;
    }
    case Phase::Driving: {
      if (!car->enabled()) return ReleaseAll();  // the finish has taken over
      Controls c = follower_->Drive(StateOf(*car));
      // A player who chose a lever that drives backs up on GAS in R and stops on BRAKE.
      if (cb::VehicleSettings::Get().leverDrivesCar && follower_->LegGear() == Gear::Reverse) std::swap(c.gas, c.brake);
      Press(Widget::Gas, c.gas);
      Press(Widget::Brake, c.brake);
      Press(Widget::Left, c.left);
      Press(Widget::Right, c.right);
      if (follower_->AtLegEnd()) OnLegEnd();
      return;
    }
    case Phase::Pausing: {
      if (now - phaseStart_ < follower_->LegWait()) return;
      const Gear next = follower_->NextLegGear();
      if (next != follower_->LegGear() && !Click(next == Gear::Reverse ? "GearRButton" : "GearDButton")) return;
      follower_->NextLeg();
      phase_ = Phase::Arriving;  // a short settle, then on
      phaseStart_ = now;
      return;
    }
    case Phase::Parking:
      if (!parkAsked_ && course_->bay) parkAsked_ = Click("GearPButton");
      return;
    case Phase::Results:
    case Phase::Leaving:
    case Phase::Failing:
    case Phase::Skipping: return;
  }
}

void AutoplayDriver::OnLegEnd() {
  ReleaseAll();
  phaseStart_ = engine_.time().time;
  phase_ = follower_->Finished() ? Phase::Parking : Phase::Pausing;
}

void AutoplayDriver::OnCompleted(const LevelView& level) {
  ReleaseAll();
  if (!reported_) {
    reported_ = true;
    std::fprintf(out_, "level %d: completed in %.1f s, %d stars, score %d\n", level_, level.elapsed,
                 GameData::starCollected, level.score);
    std::fflush(out_);
    ++completed_;
    phase_ = Phase::Results;
    phaseStart_ = engine_.time().unscaledTime;
  }
  if (phase_ != Phase::Results) return;
  // The panel is read to the end, then Next level (which pays the level's coins).
  if (!level.badgeShown) {
    phaseStart_ = engine_.time().unscaledTime;
    return;
  }
  if (engine_.time().unscaledTime - phaseStart_ < kBadgeLookTime || !Click("NextButton")) return;
  phase_ = Phase::Leaving;
  LevelDecided();
}

void AutoplayDriver::OnFailed() {
  ReleaseAll();
  if (!reported_) {
    reported_ = true;
    std::fprintf(out_, "level %d: failed: %s\n", level_, timedOut_ ? "time" : "crash");
    std::fflush(out_);
    phase_ = Phase::Failing;
  }
  if (phase_ != Phase::Failing) return;
  const int tries = failures_[level_] + 1;
  if (tries < kTries) {
    if (!Click("RetryFailButton")) return;
    failures_[level_] = tries;
    phase_ = Phase::Leaving;
    return;
  }
  // Given up: the page's skip, for a video, unlocks and loads the next level.
  if (!Click("SkipLevelFailButton")) return;
  failures_[level_] = tries;
  ++failedLevels_;
  phase_ = Phase::Skipping;
  phaseStart_ = engine_.time().unscaledTime;
  LevelDecided();
}

void AutoplayDriver::WhileSkipping() {
  // No video came: home, and the driver itself moves on to the next level.
  if (engine_.time().unscaledTime - phaseStart_ < kVideoPatience || !Click("HomeFailButton")) return;
  skipTo_ = level_ + 1 <= courses_.count() ? level_ + 1 : 0;
  phase_ = Phase::Leaving;
}

void AutoplayDriver::LevelDecided() {
  lastDecision_ = engine_.time().unscaledTime;
  // The last course is played again after it is done: the run ends there whatever was asked.
  const bool last = level_ >= courses_.count();
  if ((target_ > 0 && completed_ >= target_) || last) Finish(false);
}

}  // namespace curbside
