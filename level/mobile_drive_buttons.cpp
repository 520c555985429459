/*
 * Turns the touch widgets into driving input: each Update reads the buttons, wheel and tilt, then
 * writes the result to the player's cars. The car list is rebuilt on enabling and whenever a car
 * not driven by AI spawns. The steering mode lives in the shared VehicleSettings flags;
 * ChangeController sets them and CheckControls makes the visible widgets and the GameManager agree
 * with them. Without mobile controls, Start hides everything and disables the component.
 */
#include "level/mobile_drive_buttons.h"

#include <algorithm>

#include "level/game_manager.h"
#include "level/gear_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/press_widget.h"
#include "platform/vehicle/steering_wheel_widget.h"
#include "platform/vehicle/vehicle_settings.h"

namespace curbside {

// Points to the instance that woke last; a later one replaces it.
cb::Ref<MobileDriveButtons> MobileDriveButtons::agent;

namespace {

// Gives the widget's game object, or nullptr when the reference is empty or its target is gone, so
// callers need just one test.
template <class T>
cb::GameObject* ObjectOf(const cb::Ref<T>& r) {
  T* t = r.get();
  return t ? &t->gameObject() : nullptr;
}

// Touches only objects that are switched on themselves, so repeated CheckControls calls cause no
// needless deactivation.
template <class T>
void Deactivate(const cb::Ref<T>& r) {
  if (cb::GameObject* g = ObjectOf(r); g && g->activeSelf()) g->SetActive(false);
}

GameManager* Level() { return GameManager::instance.get(); }

}  // namespace

// Looked up on first use and kept as a pointer, so the per-frame reads in Update skip the lookup.
cb::VehicleSettings& MobileDriveButtons::settings() {
  if (!settings_) settings_ = &cb::VehicleSettings::Get();
  return *settings_;
}

void MobileDriveButtons::Awake() { agent = this; }

void MobileDriveButtons::OnEnable() {
  // The callback captures this, so the subscription has to end in OnDisable. Spawning AI cars does
  // not trigger a new search, since Update would not drive them anyway.
  spawned_ = cb::VehicleSpawnEvent::Subscribe([this](cb::CarController& car) {
    if (!car.AIControlled) GetVehicles();
  });
  // Picks up cars that were spawned before the subscription began.
  GetVehicles();
}

void MobileDriveButtons::OnDisable() { spawned_.Unsubscribe(); }

// With touch controls, the brake's starting position must be saved before CheckControls, which may
// move the brake back to it; otherwise the brake could be sent to an unset position.
void MobileDriveButtons::Start() {
  if (settings().mobileControls) {
    if (cb::GameObject* brake = ObjectOf(brakeButton)) orgBrakeButtonPos = brake->transform().position();
    CheckControls();
    return;
  }
  // No touch controls: every widget of the table goes, with the wheel and the lever.
  for (const Entry& e : Table())
    if (cb::GameObject* g = ObjectOf(this->*e.widget)) g->SetActive(false);
  for (cb::GameObject* g : {ObjectOf(steeringWheel), gearButton.get()})
    if (g) g->SetActive(false);
  // Keeps Update from overwriting the cars' inputs with the readings of hidden widgets.
  SetEnabled(false);
}

// Clearing first keeps repeated calls from listing a car twice. AI cars are collected as well and
// filtered in Update, so a car whose AIControlled flag changes later needs no new search.
void MobileDriveButtons::GetVehicles() {
  carControllers.clear();
  for (cb::CarController* c : cb::Engine::Get().FindObjectsOfType<cb::CarController>()) carControllers.emplace_back(c);
}

// A button missing from the layout reads as not pressed.
float MobileDriveButtons::GetInput(const cb::Ref<cb::PressWidget>& button) const {
  const cb::PressWidget* w = button.get();
  return w ? w->input() : 0.f;
}

// Modes are 0 for arrow buttons, 1 for tilt and 2 for the wheel, the same numbers CheckControls
// passes to GameManager::CheckControl. Each case writes both flags, so no two modes are left on
// together.
void MobileDriveButtons::ChangeController(int index) {
  cb::VehicleSettings& s = settings();
  switch (index) {
    case 0:
      s.useWheel = false;
      s.useTilt = false;
      break;
    case 1:
      s.useWheel = false;
      s.useTilt = true;
      break;
    case 2:
      s.useWheel = true;
      s.useTilt = false;
      break;
    default: break;  // no flag changes; the current mode is applied again
  }
  CheckControls();
}

void MobileDriveButtons::ChangeCamera() {
  if (auto* cam = cb::Engine::Get().FindObjectOfType<cb::FollowCamera>()) cam->NextView();
}

// Exactly one of the three blocks takes effect. The wheel has priority: with both flags set,
// useTilt is cleared first, so the tilt block is skipped and the last one fails its test. The
// arrows are what remains when neither flag is set.
void MobileDriveButtons::CheckControls() {
  cb::VehicleSettings& s = settings();
  GameManager* level = Level();
  cb::GameObject* brake = ObjectOf(brakeButton);
  cb::GameObject* wheel = ObjectOf(steeringWheel);
  cb::GameObject* left = ObjectOf(leftButton);
  cb::GameObject* right = ObjectOf(rightButton);
  if (s.useWheel) {
    s.useTilt = false;
    // The brake goes back only when the wheel actually comes on, so applying the same mode again
    // leaves its position alone.
    if (wheel && !wheel->activeSelf()) {
      wheel->SetActive(true);
      if (brake) brake->transform().SetPosition(orgBrakeButtonPos);
    }
    Deactivate(leftButton);
    Deactivate(rightButton);
    if (level) level->CheckControl(2);
  }
  if (s.useTilt) {
    if (level) level->CheckControl(1);
    s.useWheel = false;
    // With the arrows hidden in tilt mode, the handbrake takes the left arrow's place.
    if (cb::GameObject* hb = ObjectOf(handbrakeButton); hb && left)
      hb->transform().SetPosition(left->transform().position());
    Deactivate(steeringWheel);
    Deactivate(leftButton);
    Deactivate(rightButton);
  }
  if (!s.useWheel && !s.useTilt) {
    if (level) level->CheckControl(0);
    Deactivate(steeringWheel);
    // A left arrow that is off means another mode was showing, so the brake is put back along with
    // it.
    if (left && !left->activeSelf()) {
      if (brake) brake->transform().SetPosition(orgBrakeButtonPos);
      left->SetActive(true);
    }
    if (right && !right->activeSelf()) right->SetActive(true);
  }
}

// Gathers all inputs first and then copies the same values to every eligible car.
void MobileDriveButtons::Update() {
  gasInput = GetInput(gasButton);
  brakeInput = GetInput(brakeButton);
  leftInput = GetInput(leftButton);
  rightInput = GetInput(rightButton);
  // Without a wheel widget the last value stays, unlike the buttons, which fall back to 0.
  if (const cb::SteeringWheelWidget* w = steeringWheel.get()) steeringWheelInput = w->input();
  const cb::VehicleSettings& s = settings();
  // Zero outside tilt mode, because the steering sum below adds this term whatever the mode.
  gyroInput = s.useTilt ? cb::Input::acceleration().x * s.tiltSensitivity : 0.f;
  handbrakeInput = GetInput(handbrakeButton);
  // Kept between 1 and 2.5, so a released button gives 1 rather than 0. A press of 0.6 gives 1.5,
  // a full press 2.5, and anything up to 0.4 still gives 1.
  NOSInput = std::clamp(GetInput(NOSButton) * 2.5f, 1.f, 2.5f);
  for (auto& ref : carControllers) {
    cb::CarController* car = ref.get();
    // Cars may have gone since the list was built, so each reference is checked. Cars that are
    // locked or driven by AI keep the inputs they have.
    if (!car || !car->canControl || car->AIControlled) continue;
    car->throttleInput = gasInput;
    car->brakeInput = brakeInput;
    // Every term counts in every mode; the controller limits the sum itself.
    car->steerInput = rightInput - leftInput + steeringWheelInput + gyroInput;
    car->boostInput = NOSInput;
    car->handbrakeInput = handbrakeInput;
    // Only when the player asked for a lever that drives: otherwise it sets nothing on the car.
    if (s.leverDrivesCar)
      car->leverGear = GearManager::gearisIn == 1    ? cb::CarController::kDrive
                       : GearManager::gearisIn == -1 ? cb::CarController::kReverse
                                                     : cb::CarController::kPark;
  }
}

// The input values are registered as fields, but Update recomputes them, so a gasInput set by name
// lasts only until the next frame while the component runs.
CB_DEFINE_CLASS(MobileDriveButtons, cb::Component)
void MobileDriveButtons::Describe(cb::ClassBuilder<MobileDriveButtons>& c) {
  using M = MobileDriveButtons;
  c.field("agent", &M::agent).field("carControllers", &M::carControllers);
  // Adds its names to the same builder, between the fields before and after it.
  DescribeButtons(c);
  c.field("steeringWheel", &M::steeringWheel)
      .field("gearButton", &M::gearButton)
      .field("gasInput", &M::gasInput)
      .field("brakeInput", &M::brakeInput)
      .field("leftInput", &M::leftInput)
      .field("rightInput", &M::rightInput)
      .field("steeringWheelInput", &M::steeringWheelInput)
      .field("handbrakeInput", &M::handbrakeInput)
      .field("gyroInput", &M::gyroInput)
      .field("NOSInput", &M::NOSInput)
      .field("orgBrakeButtonPos", &M::orgBrakeButtonPos)
      .op("ChangeController", &M::ChangeController)
      .op("ChangeCamera", &M::ChangeCamera)
      .op("CheckControls", &M::CheckControls)
      .op("GetVehicles", &M::GetVehicles);
}

}  // namespace curbside
