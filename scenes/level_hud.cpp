#include "scenes/level_hud.h"

#include "courses/course_set.h"
#include "level/desktop_keys.h"
#include "level/goal_guide.h"
#include "level/game_manager.h"
#include "level/gear_manager.h"
#include "level/mobile_drive_buttons.h"
#include "level/pedal_events.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui_render/ui_skin.h"
#include "platform/vehicle/press_widget.h"
#include "platform/vehicle/steering_wheel_widget.h"

namespace curbside {

namespace {

using cb::GameObject;
using cb::Vec2;

// Groups the level shows and hides together: a clear image covering the canvas.
cb::Image* Group(UiKit& ui, const char* name, GameObject& canvas) {
  GameObject* g = ui.Stretch(name, &canvas);
  auto* img = g->AddComponent<cb::Image>();
  img->color = ui::kClear;
  return img;
}

struct DriveWidgets {
  cb::PressWidget* gas = nullptr;
  cb::PressWidget* brake = nullptr;
  cb::PressWidget* left = nullptr;
  cb::PressWidget* right = nullptr;
  cb::PressWidget* handbrake = nullptr;
  cb::PressWidget* boost = nullptr;
  cb::SteeringWheelWidget* wheel = nullptr;
};

// Pedals on the right, steering on the left, all in the bottom corners so the middle of the
// screen, where the car stands in the follow views, stays clear. The brake's place is set by the
// steering mode (its two places are fixed); it is narrow enough that on a 16:9 screen its inner
// edge stays outside the middle third.
DriveWidgets BuildDriveControls(UiKit& ui, GameObject& group, GameManager& gm) {
  DriveWidgets w;
  w.gas = ui.Widget("GasPedal", &group, ui::kBottomRight, {-100.f, 150.f}, {130.f, 230.f}, "GAS", ui::kGreen);
  w.brake = ui.Widget("BrakePedal", &group, ui::kBottomRight, {-373.f, 117.f}, {100.f, 170.f}, "BRAKE", ui::kRed);
  w.gas->amountByHeight = w.brake->amountByHeight = true;  // pressed low, a pedal gives a little
  w.left = ui.Widget("LeftButton", &group, ui::kBottomLeft, {80.f, 117.f}, {130.f, 150.f}, "<", ui::kBlue);
  w.right = ui.Widget("RightButton", &group, ui::kBottomLeft, {240.f, 117.f}, {130.f, 150.f}, ">", ui::kBlue);
  w.handbrake =
      ui.Widget("HandbrakeButton", &group, ui::kBottomRight, {-250.f, 90.f}, {86.f, 86.f}, "HAND", ui::kOrange);
  w.boost = ui.Widget("NOSButton", &group, ui::kBottomRight, {-250.f, 200.f}, {86.f, 86.f}, "NOS", ui::kBlue);
  cb::Image* wheel = ui.Panel("SteeringWheel", &group, ui::kBottomLeft, {210.f, 200.f}, {300.f, 300.f},
                              cb::Color{1.f, 1.f, 1.f, 0.92f}, "steering_wheel");
  w.wheel = wheel->gameObject().AddComponent<cb::SteeringWheelWidget>();
  wheel->gameObject().SetActive(false);  // shown by the wheel steering mode

  // The motor rises while the gas is held and falls when it is let go; the brake squeals.
  auto* gasEvents = w.gas->gameObject().AddComponent<PedalEvents>();
  gasEvents->onPress.AddPersistentCall(gm, &GameManager::Accelerat);
  gasEvents->onRelease.AddPersistentCall(gm, &GameManager::OnReleaseAccel);
  w.brake->gameObject().AddComponent<PedalEvents>()->onPress.AddPersistentCall(gm, &GameManager::OnBrake);
  gm.brakeNormal = &w.brake->gameObject();
  return w;
}

struct GearButtons {
  cb::Button* reverse = nullptr;
  cb::Button* drive = nullptr;
  cb::Button* park = nullptr;
};

// The lever: a slot plate marked R, D and P with the knob in its slot. Each mark is a button
// covering its row of the plate; the knob slides to the stop beside it.
GearButtons BuildGearLever(UiKit& ui, cb::Image& lever) {
  GameObject* g = &lever.gameObject();
  auto* gear = g->AddComponent<GearManager>();
  struct Stop {
    const char* name;
    float y;
    cb::Ref<GameObject> GearManager::*slot;
  };
  constexpr float kSlotX = 26.f;
  const Stop stops[] = {{"GearStopR", 80.f, &GearManager::pointR},
                        {"GearStopBtw", 40.f, &GearManager::pointBtw},
                        {"GearStopD", 0.f, &GearManager::pointD},
                        {"GearStopP", -80.f, &GearManager::pointP}};
  ui.Panel("GearSlot", g, ui::kCentre, {kSlotX, 0.f}, {18.f, 196.f}, ui::kInk, cb::UiSkin::kSlot);
  for (const Stop& s : stops) gear->*s.slot = ui.Rect(s.name, g, ui::kCentre, {kSlotX, s.y}, {20.f, 20.f});
  auto row = [&](const char* name, const char* letter, float y, void (GearManager::*op)()) {
    cb::Button* b = ui.Button(name, g, ui::kCentre, {0.f, y}, {116.f, 66.f}, "", ui::kClear, gear, op);
    ui.Label(std::string(name) + "Caption", &b->gameObject(), ui::kCentre, {-28.f, 0.f}, {50.f, 60.f}, letter, 34);
    return b;
  };
  GearButtons b;
  b.reverse = row("GearRButton", "R", 80.f, &GearManager::OnReverse);
  b.drive = row("GearDButton", "D", 0.f, &GearManager::OnDrive);
  b.park = row("GearPButton", "P", -80.f, &GearManager::OnParkPadal);
  // The knob: a round grip on its stem, riding in the slot.
  cb::Image* knob =
      ui.Panel("GearKnob", g, ui::kCentre, {kSlotX, 0.f}, {52.f, 52.f}, {0.93f, 0.94f, 0.96f, 1.f}, cb::UiSkin::kRound);
  knob->raycastTarget = false;
  gear->gearObj = &knob->gameObject();
  return b;
}

// Timer, pause, camera and the three steering-mode buttons along the top.
cb::Button* BuildTopBar(UiKit& ui, GameObject& group, GameManager& gm, MobileDriveButtons& drive) {
  cb::Image* timer = ui.Box("TimerPanel", &group, ui::kTop, {0.f, -50.f}, {220.f, 76.f}, ui::kShade);
  gm.ingameImages.emplace_back(timer);
  cb::Text* text = ui.Label("TimerText", &timer->gameObject(), ui::kCentre, {0.f, 0.f}, {210.f, 70.f}, "0:00", 48);
  text->color = ui::kWhite;
  text->outlineColor = {0.f, 0.f, 0.f, 0.55f};  // readable over a bright sky
  gm.timerText = text;
  ui.Button("PauseButton", &group, ui::kTopLeft, {60.f, -60.f}, {90.f, 90.f}, "II", ui::kBlue, &gm,
            &GameManager::OnPauseBtn);
  cb::Button* camera = ui.Button("CameraButton", &group, ui::kTopRight, {-60.f, -60.f}, {90.f, 90.f}, "CAM", ui::kBlue,
                                 &drive, &MobileDriveButtons::ChangeCamera);
  camera->onClick.AddPersistentCall(gm, &GameManager::OnSwitchCamera);
  const struct {
    const char* name;
    const char* caption;
    int mode;
    cb::Ref<GameObject> GameManager::*slot;
  } modes[] = {{"WheelModeButton", "WHEEL", 2, &GameManager::steeringBtn},
               {"TiltModeButton", "TILT", 1, &GameManager::accelBtn},
               {"ArrowModeButton", "<>", 0, &GameManager::arrowBtn}};
  float x = -190.f;
  for (const auto& m : modes) {
    cb::Button* b = ui.Button(m.name, &group, ui::kTopRight, {x, -60.f}, {110.f, 90.f}, m.caption, ui::kGrey, &drive,
                              &MobileDriveButtons::ChangeController, {cb::Value(m.mode)});
    gm.*m.slot = &b->gameObject();
    x -= 120.f;
  }
  return camera;
}

// Where the bay is, and how far: beside the timer, hidden with the top bar.
void BuildGoalGuide(UiKit& ui, GameObject& group) {
  cb::Image* guide = ui.Box("GoalGuide", &group, ui::kTop, {-260.f, -50.f}, {180.f, 76.f}, ui::kShade);  // as the timer
  auto* guideComponent = guide->gameObject().AddComponent<GoalGuide>();
  guideComponent->arrow =
      &ui.Panel("GoalArrow", &guide->gameObject(), ui::kCentre, {-50.f, 0.f}, {54.f, 54.f}, ui::kYellow, "ArrowUp")
           ->gameObject();
  guideComponent->distanceText =
      ui.Label("GoalDistance", &guide->gameObject(), ui::kCentre, {30.f, 0.f}, {110.f, 60.f}, "", 32);
}

// The sign of the last direction trigger passed, and the gauge of the parking check.
void BuildReadouts(UiKit& ui, GameObject& canvas, GameManager& gm) {
  GameObject* sign = ui.Rect("DirectionSign", &canvas, ui::kTop, {0.f, -160.f}, {120.f, 120.f});
  auto* picture = sign->AddComponent<cb::RawImage>();
  picture->SetEnabled(false);  // until the first direction trigger
  gm.directionImage = picture;
  gm.dImage = CourseSet::DirectionPictures();
  // A rounded bar in the timer's pill: the shade shows how far it has to go.
  cb::Image* gauge =
      ui.Panel("ParkingGauge", &canvas, ui::kCentre, {0.f, 150.f}, {320.f, 40.f}, ui::kGreen, cb::UiSkin::kPanel);
  gauge->fillMethod = cb::FillMethod::Horizontal;
  gauge->fillAmount = 0.f;
  gauge->trackColor = ui::kShade;
  ui.Label("ParkingGaugeText", &gauge->gameObject(), ui::kCentre, {0.f, 40.f}, {320.f, 40.f}, "PARKING", 26)
      ->outlineColor = {0.f, 0.f, 0.f, 0.6f};  // over the course
  gauge->gameObject().SetActive(false);
  gm.parkingImage = gauge;
}

}  // namespace

void BuildLevelHud(UiKit& ui, cb::GameObject& canvas, GameManager& gm) {
  gm.controlscanves = canvas.GetComponent<cb::Canvas>();
  auto* drive = canvas.AddComponent<MobileDriveButtons>();

  cb::Image* controls = Group(ui, "DriveControls", canvas);
  const DriveWidgets w = BuildDriveControls(ui, controls->gameObject(), gm);
  cb::Image* lever = ui.Box("GearLever", &canvas, ui::kBottomRight, {-100.f, 430.f}, {120.f, 250.f});
  const GearButtons gears = BuildGearLever(ui, *lever);
  cb::Image* top = Group(ui, "TopBar", canvas);
  cb::Button* camera = BuildTopBar(ui, top->gameObject(), gm, *drive);
  BuildGoalGuide(ui, top->gameObject());
  BuildReadouts(ui, canvas, gm);
  gm.InGameContent = {controls, lever, top};

  // One set of widgets, read by the touch controls and pressed by the keys.
  const DriveButtons buttons{.gasButton = w.gas,
                             .brakeButton = w.brake,
                             .leftButton = w.left,
                             .rightButton = w.right,
                             .handbrakeButton = w.handbrake,
                             .NOSButton = w.boost};
  static_cast<DriveButtons&>(*drive) = buttons;
  drive->steeringWheel = w.wheel;
  drive->gearButton = &lever->gameObject();

  auto* keys = canvas.AddComponent<DesktopKeys>();
  static_cast<DriveButtons&>(*keys) = buttons;
  keys->reverseButton = gears.reverse;
  keys->driveButton = gears.drive;
  keys->parkButton = gears.park;
  keys->cameraButton = camera;
  if (cb::Transform* pause = top->gameObject().transform().Find("PauseButton"))
    keys->pauseButton = pause->gameObject().GetComponent<cb::Button>();
  // The driving controls are pressed by their own keys and pad buttons: the focus ring is for pages.
  for (cb::Image* group : {controls, lever, top})
    for (cb::Button* b : group->gameObject().GetComponentsInChildren<cb::Button>(true)) b->focusable = false;
}

}  // namespace curbside
