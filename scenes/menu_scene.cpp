/*
 * Builds the whole main menu: a 3D showroom and a monster garage, and over them the canvases with
 * pages, overlays and pop-ups. One Menu component ties it together: each builder stores the
 * objects it makes in Menu's fields and binds its buttons to Menu's methods, so page changes are
 * left to Menu while this code only sets the starting state. Build order matters, since some
 * builders look up objects made earlier, and the final steps find two buttons by name to connect
 * them to pop-ups. Positions in the vectors handed to Menu carry meaning, either a vehicle, car
 * mode or star number, so entries must be appended in order.
 */
#include "scenes/menu_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/dumy_game.h"
#include "dialogs/pop_up_manager.h"
#include "dialogs/video_pop_up.h"
#include "menu/bonus_badge_image.h"
#include "menu/level_buttons.h"
#include "menu/menu.h"
#include "menu/price_tag.h"
#include "menu/records_page.h"
#include "menu/rotate_car.h"
#include "menu/share_button.h"
#include "menu/text_page.h"
#include "menu/vehicle_info.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/ease.h"
#include "cars/car_factory.h"
#include "scenes/game_cars.h"
#include "scenes/scenes.h"
#include "platform/ui_render/ui_skin.h"
#include "scenes/game_icons.h"
#include "scenes/shape.h"
#include "scenes/ui_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/graphics_switch.h"
#include "scenes/ground_textures.h"
#include "ui/driving_options.h"
#include "ui/music_on_off.h"
#include "ui/page_tween.h"
#include "ui/portrait_guard.h"
#include "ui/sound_on_off.h"
#include "world/input_controller_mobile.h"
#include "world/rotation_controller.h"
#include "world/touch_area.h"

namespace curbside {

namespace {

using cb::Color;
using cb::GameObject;
using cb::Vec2;
using cb::Vec3;

// The floor the showroom and the monster garage share.
const Color kFloor{0.55f, 0.6f, 0.58f, 1.f};

// Titles that stand on the 3D world keep a dark rim, so they read over sky and floor alike.
const Color kWorldTextRim{0.f, 0.f, 0.f, 0.6f};

// Sets the number of level cards and of rows on the records page. The records box has room for two
// columns of ten: level 21 would start a third column at x 750, outside a box that reaches only
// 520 from its centre.
constexpr int kLevelButtons = 20;
constexpr int kVehicles = 17;         // numbers 1 to 17; index 0 is a placeholder
constexpr float kLevelSpacing = 330;  // the list's scroll offsets assume this step

// The menu camera swings between the main-menu view and the vehicle stand
// when its integer "Index" goes to 1 and back to 0.
std::shared_ptr<cb::AnimatorController> CameraController() {
  // The vehicle page looks at the car on the stand from in front and to one side, a little
  // from above (the car keeps its own turn; only the camera moves).
  const Vec3 menuView{0.f, 3.2f, -7.5f};
  // The x and z are those of the turntable's centre in BuildShowroom, and the height is a little
  // above the car's base at 2.15. If the stand moves, this point has to move with it.
  const Vec3 car{1.3f, 2.6f, 2.f};
  const Vec3 standView = car + Vec3{-4.9f, 1.7f, 4.5f};
  // Aimed a little to the car's left as seen, so the car stands right of the page's info panel.
  const Vec3 towards = car + Vec3{0.7f, 0.f, 0.75f} - standView;
  // Turns the viewing direction into pitch and yaw. The camera stands at (-3.6, 4.3, 6.5) and the
  // direction is (5.6, -1.7, -3.75), which gives a pitch of about 14 degrees, positive meaning
  // down, and a yaw of about 124 degrees.
  const Vec3 standAngles{glm::degrees(std::atan2(-towards.y, std::hypot(towards.x, towards.z))),
                         glm::degrees(std::atan2(towards.x, towards.z)), 0.f};
  const Vec3 menuAngles{0.f};
  // Makes a pose function that blends from one view to another. The inner lambda copies the four
  // vectors, because it runs long after this function has returned. The 0.6 has to equal the
  // length of the clips that use it, or the swing would stop short or stand still at the end.
  // Angles are blended component by component, so the yaw goes straight from 0 to about 124 and is
  // half that at 0.3 s.
  auto swing = [](Vec3 from, Vec3 to, Vec3 fromAngles, Vec3 toAngles) {
    return [=](GameObject& cam, float t) {
      const float k = cb::EaseValue(cb::Ease::InOutSine, std::clamp(t / 0.6f, 0.f, 1.f));
      cam.transform().SetLocalPosition(from + (to - from) * k);
      cam.transform().SetLocalEulerAngles(fromAngles + (toAngles - fromAngles) * k);
    };
  };
  // A still pose for the start. It puts the camera at the menu view without a swing, so nothing
  // moves when the scene opens.
  cb::AnimationClip rest{.name = "MenuRest", .length = 0.f, .pose = [menuView](GameObject& cam, float) {
                           cam.transform().SetLocalPosition(menuView);
                           cam.transform().SetLocalEulerAngles(Vec3{0.f});
                         }};
  cb::AnimationClip toStand{
      .name = "ToStand", .length = 0.6f, .pose = swing(menuView, standView, menuAngles, standAngles)};
  cb::AnimationClip toMenu{
      .name = "ToMenu", .length = 0.6f, .pose = swing(standView, menuView, standAngles, menuAngles)};
  auto ctl = std::make_shared<cb::AnimatorController>();
  // The way back is tied to the Vehicles state as its source. Index is already 0 when the menu
  // opens, so without that tie the return swing could start from rest, with the camera jumping to
  // the stand first.
  ctl->AddInteger("Index", 0)
      .AddState("Menu", rest)
      .AddState("Vehicles", toStand)
      .AddState("BackToMenu", toMenu)
      .AddTransition("", "Vehicles", {{"Index", cb::ConditionMode::Equals, 1}})
      .AddTransition("Vehicles", "BackToMenu", {{"Index", cb::ConditionMode::Equals, 0}});
  return ctl;
}

// ---------------------------------------------------------------- the 3D showroom

// Polished concrete under the cars, its tiles 4 m across; the shine shows the lights.
void PolishedFloor(GameObject* floor) {
  // The object must have a MeshRenderer, as the shapes from MakeShape do here. Mapping the texture
  // by world position gives the showroom's and the garage's floors, which differ in size, the same
  // tile size and a pattern that runs on from one to the other.
  cb::Material& m = floor->GetComponent<cb::MeshRenderer>()->material;
  m.texture = Ground().concrete;
  m.mapping = cb::TextureMapping::World;
  m.tiling = Vec2{0.25f};
  m.specular = 0.45f;
  m.castsShadow = false;
}

// Makes a shape look like a light source: it gets an emission colour, whose components may go
// above 1, and throws no shadow of its own. It expects a MeshRenderer on the object.
void Glow(GameObject* g, const Color& light) {
  cb::Material& m = g->GetComponent<cb::MeshRenderer>()->material;
  m.emission = light;
  m.castsShadow = false;
}

// Builds everything in 3D and the music source, and hands it to the menu. Both places exist in the
// same world at once, the garage 40 units to the side; which one is seen depends on whether the
// garage camera is active. All selectable cars are built up front and switched off, so changing
// car is only a matter of activating another object.
void BuildShowroom(cb::Engine& engine, Menu& menu) {
  GameObject* cam = engine.CreateObject("MenuCamera");
  cam->tag = "MainCamera";
  // The same point as menuView in CameraController. The two should be changed together, or the
  // camera would jump once the animator takes over.
  cam->transform().SetLocalPosition(Vec3{0.f, 3.2f, -7.5f});  // looking along +Z at the stand
  cam->AddComponent<cb::Camera>();
  auto* anim = cam->AddComponent<cb::Animator>();
  anim->controller = CameraController();
  anim->unscaledTime = true;  // the camera swings with the pages, paused or not
  menu.cam = cam;

  // The showroom floor and the turntable the cars stand on.
  PolishedFloor(MakeShape(engine, "ShowroomFloor", nullptr, "Plane", Vec3{0.f}, Vec3{60.f, 1.f, 60.f}, kFloor));
  GameObject* stand = engine.CreateObject("CarStand");
  // Centred at 1.05 and 2.1 high, the turntable has its top at 2.1, and the cars are placed at
  // 2.15, just above it. The glowing ring below is 0.16 wider across, so it shows as a thin band
  // 0.08 beyond the side, a little under the rim.
  MakeShape(engine, "Turntable", stand, "Cylinder", Vec3{1.3f, 1.05f, 2.f}, Vec3{5.4f, 2.1f, 5.4f},
            Color(0.93f, 0.62f, 0.18f, 1.f))
      ->GetComponent<cb::MeshRenderer>()
      ->material.specular = 0.5f;
  Glow(MakeShape(engine, "TurntableGlow", stand, "Cylinder", Vec3{1.3f, 1.96f, 2.f}, Vec3{5.56f, 0.07f, 5.56f},
                 Color(1.f, 0.95f, 0.8f, 1.f)),
       Color(1.2f, 0.9f, 0.45f, 1.f));
  // The showroom's back wall with its light strips, so the floor does not run into the sky.
  GameObject* wall = MakeShape(engine, "ShowroomWall", nullptr, "Box", Vec3{0.f, 5.f, 26.f}, Vec3{70.f, 10.f, 1.f},
                               Color(0.78f, 0.8f, 0.84f, 1.f));
  wall->GetComponent<cb::MeshRenderer>()->material.texture = Ground().concrete;
  wall->GetComponent<cb::MeshRenderer>()->material.mapping = cb::TextureMapping::World;
  wall->GetComponent<cb::MeshRenderer>()->material.tiling = Vec2{0.25f};
  // Seven strips, 8 apart from x -24 to 24 and 5 wide, so gaps of 3 remain between them. The
  // wall's front face is at z 25.5 and the strips reach from 25.3 to 25.5, so they stand out from
  // it instead of being buried in it.
  for (int i = -3; i <= 3; ++i)
    Glow(MakeShape(engine, "ShowroomLight", nullptr, "Box", Vec3{static_cast<float>(i) * 8.f, 7.5f, 25.4f},
                   Vec3{5.f, 0.3f, 0.2f}, Color(1.f, 1.f, 1.f, 1.f)),
         Color(1.6f, 1.55f, 1.4f, 1.f));
  GameObject* defaultCar = engine.CreateObject("DefaultCar", stand);
  defaultCar->transform().SetLocalPosition(Vec3{1.3f, 2.15f, 2.f});
  menu.defaultCar = defaultCar;
  // If the car table has no such entry the object simply stays empty. It still exists, so the
  // menu's reference to it remains valid.
  if (const CarSpec* carSpec = GameCars().Find(1, 1)) CarFactory::BuildDisplay(*defaultCar, *carSpec);
  defaultCar->transform().SetLocalEulerAngles(Vec3{0.f, 215.f, 0.f});  // three quarters towards the camera
  // Runs from 0 to kVehicles inclusive, so that a car's place in rallyCars equals its number.
  // Entry 0 is a filler that gets car 1's body, which means that code touching it still finds a
  // complete object.
  for (int i = 0; i <= kVehicles; ++i) {
    GameObject* car = engine.CreateObject("RallyCar" + std::to_string(i), stand);
    car->transform().SetLocalPosition(Vec3{1.3f, 2.15f, 2.f});
    // The turntable turns the car that a press on its box lands on.
    car->AddComponent<cb::BoxCollider>()->size = Vec3{2.f, 1.5f, 4.4f};
    car->AddComponent<RotateCar>();
    if (const CarSpec* carSpec = GameCars().Find(1, i == 0 ? 1 : i)) CarFactory::BuildDisplay(*car, *carSpec);
    car->SetActive(false);
    menu.rallyCars.emplace_back(car);
  }

  GameObject* garage = engine.CreateObject("MonsterGarage");
  // The offset leaves the floors overlapping: the showroom's reaches to x 30, and the garage's, 80
  // wide around x 40, begins at x 0. Two surfaces at the same height would flicker there, which is
  // why the garage floor lies 0.02 higher.
  garage->transform().SetLocalPosition(Vec3{40.f, 0.f, 0.f});
  // Its own floor (a hair above the showroom's, where they meet, and of the same colour,
  // so the main page shows no seam) and a low round stand; the cars' wheels rest on its top.
  PolishedFloor(
      MakeShape(engine, "MonsterGarageFloor", garage, "Plane", Vec3{0.f, 0.02f, 2.f}, Vec3{80.f, 1.f, 80.f}, kFloor));
  MakeShape(engine, "MonsterCarStand", garage, "Cylinder", Vec3{0.f, 0.15f, 2.f}, Vec3{6.5f, 0.3f, 6.5f},
            Color(0.2f, 0.22f, 0.26f, 1.f));
  // The garage camera hangs from a pivot at the car on display: a drag anywhere
  // on the garage page turns the pivot, so the camera circles the car.
  GameObject* pivot = engine.CreateObject("MonsterGaragePivot", garage);
  // The pivot has the same local position as the monster cars, so turning it carries the camera
  // around the car and not around some point beside it.
  pivot->transform().SetLocalPosition(Vec3{0.f, 0.3f, 2.f});
  GameObject* garageCam = engine.CreateObject("MonsterGarageCamera", pivot);
  garageCam->transform().SetLocalPosition(Vec3{0.f, 1.1f, -10.f});
  // The camera is 10 back and 1.1 up from the pivot, and the angle whose tangent is 1.1 / 10 is
  // about 6.3 degrees, so it looks straight at the pivot. Changing the distance or the height
  // calls for a new angle.
  garageCam->transform().SetLocalEulerAngles(Vec3{6.3f, 0.f, 0.f});  // down at the car
  // It takes over from the menu camera while the garage is open.
  garageCam->AddComponent<cb::Camera>()->depth = 1.f;
  auto* drag = garageCam->AddComponent<TouchArea>();
  // The drag is read before the look turns, in the same frame.
  auto* touch = garageCam->AddComponent<InputControllerMobile>();
  // Links the two components: the touch area supplies the drag that the input controller reads.
  touch->touchAim = drag;
  auto* look = garageCam->AddComponent<RotationController>();
  look->ObjectToRotate = pivot;
  // All the way round; from just above the stand up to a view from above, the
  // thresholds on the limits so the view never jumps.
  look->clamXMin = look->minimumX = -360.f;
  look->clamXMax = look->maximumX = 360.f;
  look->clamYMin = look->minimumY = -35.f;
  look->clamYMax = look->maximumY = 5.f;
  look->sensitivityXMult = look->sensitivityYMult = 0.3f;
  // Starts switched off together with its camera, drag area and look control, so the garage
  // neither covers the menu view nor reacts to drags until the menu activates it.
  garageCam->SetActive(false);
  menu.monstercarsgaragecam = garageCam;
  // Entry 0 repeats car 1's body, as in the list of regular cars, and entries 1 to 5 are the
  // monster cars by number, taken from mode 3 of the car table.
  for (int i = 0; i <= 5; ++i) {
    GameObject* car = engine.CreateObject("MonsterCar" + std::to_string(i), garage);
    car->transform().SetLocalPosition(Vec3{0.f, 0.3f, 2.f});
    if (const CarSpec* carSpec = GameCars().Find(3, i == 0 ? 1 : i)) CarFactory::BuildDisplay(*car, *carSpec);
    car->SetActive(false);
    menu.monstercars.emplace_back(car);
  }
  // Six prices, as many as there are entries in monstercars. Adding a car means extending both.
  menu.monstercarPriceVal = {0, 25000, 60000, 120000, 250000, 500000};

  GameObject* music = engine.CreateObject("BgMusic");
  auto* source = music->AddComponent<cb::AudioSource>();
  source->clip = "MenuMusic";
  source->loop = true;
  source->SetEnabled(false);  // the menu switches it on when "Music" is "On"
  menu.bgSource = source;
}

// ---------------------------------------------------------------- pages

// A balance: a panel with the coin at its left; the label goes in it.
GameObject* CoinsPanel(UiKit& ui, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, float width) {
  // Returns the panel so that the caller can add its own label and keep it. The coin covers x 13
  // to 59 from the left edge. In a panel 280 wide, a label 200 wide shifted 20 to the right starts
  // at 60, just past the coin, which is why callers pass that shift.
  GameObject* panel = &ui.Box(name, parent, anchor, pos, {width, 64})->gameObject();
  ui.Icon(name + "Coin", panel, Vec2{0.f, 0.5f}, {36, 0}, {46, 46}, "coin");
  return panel;
}

// Builds the opening page as two bars that are animated separately: the top one with the upward
// direction, the bottom one with the downward direction and 0.1 s later. The records page must
// exist before this runs, because the TOP button is connected to it here.
void BuildMainPage(UiKit& ui, GameObject* canvas, Menu& menu) {
  PageTween* page = ui.TweenPage("MenuPage", canvas);
  menu.menuPage = page;

  GameObject* top = ui.Stretch("MenuTopBar", &page->gameObject());
  ui.Label("GameTitle", top, ui::kTop, {0, -90}, {700, 90}, "CURBSIDE", 72, ui::kYellow)->outlineColor = kWorldTextRim;
  GameObject* coins = CoinsPanel(ui, "CoinsPanel", top, ui::kTopLeft, {170, -50}, 280);
  menu.coinsTxt = ui.Label("CoinsText", coins, ui::kCentre, {20, 0}, {200, 56}, "0", 32);
  cb::Button* shop =
      ui.Button("ShopButton", top, ui::kTopRight, {-250, -50}, {120, 64}, "SHOP", ui::kGreen, &menu, &Menu::OnShop);
  GameObject* badge =
      &ui.Panel("ShopBonusBadge", &shop->gameObject(), ui::kTopRight, {0, 0}, {40, 40}, ui::kRed)->gameObject();
  // Only the image is switched off, not the object, so the BonusBadgeImage component added to it
  // sits on an active object.
  badge->GetComponent<cb::Image>()->SetEnabled(false);
  badge->AddComponent<BonusBadgeImage>();
  cb::Button* settings = ui.Button("SettingsButton", top, ui::kTopRight, {-90, -50}, {100, 72}, "", ui::kGrey, &menu,
                                   &Menu::OnSettingOpen);
  ui.Icon("SettingsIcon", &settings->gameObject(), ui::kCentre, {0, 0}, {50, 50}, "settings");
  UiKit::Element(*page, *top, TweenType::moveTo, TweenDirection::up, 0.4f, 0.f, cb::Ease::OutBack, true);

  GameObject* bottom = ui.Stretch("MenuBottomBar", &page->gameObject());
  ui.Button("MenuPlayButton", bottom, ui::kBottom, {0, 130}, {320, 110}, "PLAY", ui::kGreen, &menu,
            &Menu::OnPlayAtMenu);
  // RATE and MORE are not shown: there are no more games to list, and the rate pop-up marks the
  // car-controls tutorial as seen (they share a flag), so it must not come before the first level.
  cb::Button* rate =
      ui.Button("RateButton", bottom, ui::kBottom, {-330, 100}, {200, 80}, "RATE", ui::kBlue, &menu, &Menu::OnRate);
  rate->onClick.AddPersistentCall(menu, &Menu::ErrorLoadingRate);  // our own rate pop-up
  // RATE and MORE occupy the same places as SHARE and TOP below, at x -330 and 330. Bringing
  // either back needs a new position for one of the pair.
  rate->gameObject().SetActive(false);
  ui.Button("MoreGamesButton", bottom, ui::kBottom, {330, 100}, {200, 80}, "MORE", ui::kBlue, &menu, &Menu::OnMoreGame)
      ->gameObject()
      .SetActive(false);
  // SHARE copies a line with the total score; TOP opens the records. Their menu operations do
  // nothing, and still run first.
  cb::Button* share =
      ui.Button("ShareButton", bottom, ui::kBottom, {-330, 100}, {220, 80}, "SHARE", ui::kBlue, &menu, &Menu::OnShare);
  auto* copy = share->gameObject().AddComponent<ShareButton>();
  // The caption is found by its child name, the button's name followed by Caption, so renaming the
  // button means changing this string too. If there is no such child, the caption stays unset and
  // the rest of the wiring still happens.
  if (cb::Transform* c = share->transform().Find("ShareButtonCaption"))
    copy->caption = c->gameObject().GetComponent<cb::Text>();
  share->onClick.AddPersistentCall(*copy, &ShareButton::Share);
  cb::Button* top10 = ui.Button("LeaderBoardButton", bottom, ui::kBottom, {330, 100}, {220, 80}, "TOP", ui::kBlue,
                                &menu, &Menu::OnLeaderBoard);
  // The true argument includes inactive objects, which is needed because the records page is
  // switched off as soon as it is built. With no records page in the scene, the button is left
  // with its menu operation alone.
  if (RecordsPage* records = cb::Engine::Get().FindObjectOfType<RecordsPage>(true))
    top10->onClick.AddPersistentCall(*records, &RecordsPage::Show);
  UiKit::Element(*page, *bottom, TweenType::moveTo, TweenDirection::down, 0.4f, 0.1f, cb::Ease::OutBack, true);
}

// The settings panel stays active while hidden (scaled to nothing), so its
// switches apply the stored sound and music settings as the menu opens.
void BuildSettingsPage(UiKit& ui, GameObject* canvas, Menu& menu) {
  // The page holds a single panel in three tiers: sound and music at the top, the two driving
  // choices in the middle, and graphics with the text pages at the bottom. Each setting is handled
  // by its own component, and Menu is involved only for the back button and the two text buttons.
  PageTween* page = ui.TweenPage("SettingsPage", canvas);
  menu.settingPanel = page;
  GameObject* panel = &ui.Box("SettingsPanel", &page->gameObject(), ui::kCentre, {0, 0}, {860, 600})->gameObject();
  ui.Label("SettingsTitle", panel, ui::kTop, {0, -50}, {500, 70}, "SETTINGS", 48, ui::kYellow);
  cb::Button* sound = ui.Button("SoundButton", panel, ui::kCentre, {-130, 90}, {180, 180}, "", ui::kBlue);
  // The switches show their state as the icon on the button (the button keeps its own face).
  cb::Image* soundIcon = ui.Icon("SoundIcon", &sound->gameObject(), ui::kCentre, {0, 0}, {110, 110}, "sound_on");
  // The switch component sits on the icon object and not on the button, while the button's click
  // calls it. That way it has the icon's image beside it to change.
  auto* soundSwitch = soundIcon->gameObject().AddComponent<SoundOnOff>();
  soundSwitch->onTexture = IconSprite("sound_on", {110, 110});
  soundSwitch->OffTexture = IconSprite("sound_off", {110, 110});
  sound->onClick.AddPersistentCall(*soundSwitch, &SoundOnOff::SwitchSound);
  ui.Label("SoundLabel", panel, ui::kCentre, {-130, -30}, {200, 40}, "SOUND", 28);
  cb::Button* music = ui.Button("MusicButton", panel, ui::kCentre, {130, 90}, {180, 180}, "", ui::kBlue);
  cb::Image* musicIcon = ui.Icon("MusicIcon", &music->gameObject(), ui::kCentre, {0, 0}, {110, 110}, "music_on");
  auto* musicSwitch = musicIcon->gameObject().AddComponent<MusicOnOff>();
  musicSwitch->onTexture = IconSprite("music_on", {110, 110});
  musicSwitch->OffTexture = IconSprite("music_off", {110, 110});
  music->onClick.AddPersistentCall(*musicSwitch, &MusicOnOff::SwitchMusic);
  ui.Label("MusicLabel", panel, ui::kCentre, {130, -30}, {200, 40}, "MUSIC", 28);
  // The driving choices, each button's caption showing the choice made.
  auto* driving = panel->AddComponent<DrivingOptions>();
  cb::Button* steering = ui.Button("SteeringSensitivityButton", panel, ui::kCentre, {-210, -120}, {400, 64}, "",
                                   ui::kGrey, driving, &DrivingOptions::CycleSteering);
  driving->steeringCaption =
      ui.Label("SteeringSensitivityCaption", &steering->gameObject(), ui::kCentre, {0, 0}, {390, 60}, "", 24);
  cb::Button* lever = ui.Button("LeverDrivesButton", panel, ui::kCentre, {210, -120}, {400, 64}, "", ui::kGrey, driving,
                                &DrivingOptions::SwitchLever);
  driving->leverCaption = ui.Label("LeverDrivesCaption", &lever->gameObject(), ui::kCentre, {0, 0}, {390, 60}, "", 24);
  cb::Button* graphics = ui.Button("GraphicsButton", panel, ui::kBottom, {0, 50}, {200, 56}, "GFX HIGH", ui::kGrey);
  // The component sits on the button itself, unlike the sound and music switches, because here the
  // button's text and not an icon shows the state.
  auto* graphicsSwitch = graphics->gameObject().AddComponent<GraphicsSwitch>();
  graphics->onClick.AddPersistentCall(*graphicsSwitch, &GraphicsSwitch::SwitchGraphics);
  // PRIVACY and TERMS open a short text page; their menu operations do nothing, and still run first.
  cb::Button* privacy = ui.Button("PrivacyPolicyButton", panel, ui::kBottom, {-225, 50}, {200, 56}, "PRIVACY",
                                  ui::kGrey, &menu, &Menu::PrivacyPolicy);
  cb::Button* terms = ui.Button("TermsOfUseButton", panel, ui::kBottom, {225, 50}, {200, 56}, "TERMS", ui::kGrey, &menu,
                                &Menu::TermsOfUse);
  // TextPage is inactive at this point, so the search includes inactive objects. Both buttons open
  // the same page through different methods. The calls are added after the menu operations given
  // at creation, so those stay first in the list.
  if (TextPage* text = cb::Engine::Get().FindObjectOfType<TextPage>(true)) {
    privacy->onClick.AddPersistentCall(*text, &TextPage::ShowPrivacy);
    terms->onClick.AddPersistentCall(*text, &TextPage::ShowTerms);
  }
  // The same Menu method serves the back buttons of the store, level, vehicle and monster pages.
  // Which page to leave is therefore decided in Menu, not by the button.
  ui.Button("SettingsBackButton", panel, ui::kTopLeft, {0, 0}, {80, 80}, "X", ui::kRed, &menu, &Menu::HandleBackEvent);
  // This panel is scaled, where the other pages of the menu move theirs in from a side. Changing
  // the tween type would undo the hiding by scale that its switches depend on.
  UiKit::Element(*page, *panel, TweenType::scaleTo, TweenDirection::up, 0.3f, 0.f, cb::Ease::OutBack, false);
}

// Builds the coin offer, a panel with one action. It is reached through Menu::OnShop from the
// main, level and vehicle pages, so its back button cannot assume which of them lies behind it.
// The 500 in the offer is plain text and does not follow any value elsewhere.
void BuildStorePage(UiKit& ui, GameObject* canvas, Menu& menu) {
  PageTween* page = ui.TweenPage("StorePage", canvas);
  menu.storePage = page;
  GameObject* panel = &ui.Box("StorePanel", &page->gameObject(), ui::kCentre, {0, 0}, {900, 520})->gameObject();
  ui.Label("StoreTitle", panel, ui::kTop, {0, -50}, {600, 70}, "GET COINS", 48, ui::kYellow);
  ui.Label("StoreOffer", panel, ui::kCentre, {0, 60}, {700, 60}, "Watch a video and get 500 coins", 30);
  ui.Button("WatchForCoinsButton", panel, ui::kCentre, {0, -60}, {360, 100}, "WATCH VIDEO", ui::kGreen, &menu,
            &Menu::OnWatchToGetCoins);
  ui.Button("StoreBackButton", panel, ui::kTopLeft, {0, 0}, {80, 80}, "X", ui::kRed, &menu, &Menu::HandleBackEvent);
  UiKit::Element(*page, *panel, TweenType::moveTo, TweenDirection::right, 0.4f, 0.f, cb::Ease::OutCubic, true);
}

// Builds one card of the level list. Its centre is at 180 + (level - 1) x 330: card 1 covers 30 to
// 330, card 2 starts at 360, and card 20 ends at 6600. The content is 20 x 330 + 30 = 6630 wide,
// so the margin of 30 is the same at both ends. No click operation is given here; the LevelButtons
// component on the same object gets the level number and the parts it has to update.
void BuildLevelButton(UiKit& ui, GameObject* content, int level) {
  const std::string n = "Level" + std::to_string(level);
  cb::Button* button = ui.Button("LevelButton" + std::to_string(level), content, Vec2{0.f, 0.5f},
                                 {kLevelSpacing / 2 + 15 + (level - 1) * kLevelSpacing, 0}, {300, 360}, "", ui::kBlue);
  GameObject* obj = &button->gameObject();
  auto* lb = obj->AddComponent<LevelButtons>();
  lb->levelNo = level;
  lb->levelText = ui.Label(n + "Text", obj, ui::kTop, {0, -40}, {280, 56}, "Level " + std::to_string(level), 34);
  lb->unlockObj = &ui.Icon(n + "Unlock", obj, ui::kCentre, {0, 0}, {110, 110}, "unlock", ui::kWhite)->gameObject();
  lb->unlockObj->SetActive(false);  // a locked level leaves it as it is
  lb->lockObj = &ui.Icon(n + "Lock", obj, ui::kCentre, {0, 0}, {110, 110}, "lock", ui::kYellow)->gameObject();
  lb->watchText = ui.Label(n + "Watch", obj, ui::kCentre, {0, -95}, {260, 44}, "", 28, ui::kYellow);
  lb->levelBest = ui.Label(n + "Best", obj, ui::kBottom, {0, 40}, {260, 44}, "0", 28);
  GameObject* stars = ui.Rect(n + "Stars", obj, ui::kTop, {0, -100}, {260, 60});
  // Stars are appended from left to right at x -75, 0 and 75, the middle one 8 higher to form a
  // slight arc. The position in the vector is thus the star's number less one.
  for (int s = 0; s < 3; ++s)
    lb->stars.emplace_back(&ui.Icon(n + "Star" + std::to_string(s + 1), stars, ui::kCentre,
                                    {-75.f + 75.f * s, s == 1 ? 8.f : 0.f}, {56, 56}, "star", ui::kYellow)
                                ->gameObject());
}

// Builds the level list as a window 1220 wide onto a much longer strip, so between three and four
// cards are visible at a time. The title bar and the list are separate elements, and the bar stays
// in place while the list is dragged.
void BuildLevelSelectPage(UiKit& ui, GameObject* canvas, Menu& menu) {
  PageTween* page = ui.TweenPage("LevelSelectPage", canvas);
  menu.levelSelectPage = page;

  GameObject* top = ui.Stretch("LevelSelectTopBar", &page->gameObject());
  ui.Label("LevelSelectTitle", top, ui::kTop, {0, -55}, {600, 70}, "SELECT LEVEL", 48, ui::kYellow)->outlineColor =
      kWorldTextRim;
  GameObject* coins = CoinsPanel(ui, "LevelSelCoinsPanel", top, ui::kTopRight, {-330, -50}, 260);
  menu.levelsel = ui.Label("LevelSelCoinsText", coins, ui::kCentre, {20, 0}, {200, 56}, "0", 32);
  ui.Button("LevelSelectShopButton", top, ui::kTopRight, {-100, -50}, {140, 64}, "SHOP", ui::kGreen, &menu,
            &Menu::OnShop);
  ui.Button("LevelSelectBackButton", top, ui::kTopLeft, {70, -50}, {100, 64}, "<", ui::kRed, &menu,
            &Menu::HandleBackEvent);
  UiKit::Element(*page, *top, TweenType::moveTo, TweenDirection::up, 0.4f, 0.f, cb::Ease::OutCubic, true);

  GameObject* panel = ui.Stretch("LevelSelectPanel", &page->gameObject());
  GameObject* scroll = &ui.Panel("LevelScroll", panel, ui::kCentre, {0, -40}, {1220, 430}, ui::kNight)->gameObject();
  GameObject* content =
      ui.Rect("LevelContent", scroll, Vec2{0.f, 0.5f}, {0, 0}, {kLevelButtons * kLevelSpacing + 30, 400});
  auto* contentRect = content->GetComponent<cb::RectTransform>();
  // With the pivot on the left edge, an anchored position of 0 puts the first card at the left of
  // the window, and moving on to later cards means negative x. A centred pivot would shift the
  // meaning of each scroll offset by half the strip's width.
  contentRect->SetPivot(Vec2{0.f, 0.5f});
  contentRect->SetAnchoredPosition(Vec2{0.f});
  menu.contentLevelSelection = contentRect;
  // The list moves by a drag only; the page's own positioning stays as it put it.
  scroll->AddComponent<cb::ScrollRect>()->content = contentRect;
  for (int level = 1; level <= kLevelButtons; ++level) BuildLevelButton(ui, content, level);
  UiKit::Element(*page, *panel, TweenType::moveTo, TweenDirection::right, 0.45f, 0.05f, cb::Ease::OutCubic, true);
}

// The car on show: its name and what it is good at, each bar against the best car of the game.
void BuildVehicleInfo(UiKit& ui, GameObject& parent) {
  // Builds the panel once, with empty name and bars, and gives VehicleInfo a table of cars with
  // their ratings worked out beforehand. Showing another car then takes only a lookup by mode and
  // number.
  GameObject* panel = &ui.Box("VehicleInfoPanel", &parent, Vec2{0.f, 0.5f}, {330, 40}, {330, 250})->gameObject();
  auto* info = panel->AddComponent<VehicleInfo>();
  info->nameText = ui.Label("VehicleName", panel, ui::kTop, {0, -40}, {300, 50}, "", ui::kTextHeading, ui::kYellow);
  // Each row names the field of VehicleInfo that its bar goes into, as a pointer to member, so a
  // single loop can build the three bars and store each in its own field.
  const struct {
    const char* name;
    const char* label;
    Color color;
    cb::Ref<cb::Image> VehicleInfo::*bar;
  } bars[] = {{"Speed", "SPEED", ui::kGreen, &VehicleInfo::speedBar},
              {"Acceleration", "ACCELERATION", ui::kYellow, &VehicleInfo::accelerationBar},
              {"Handling", "HANDLING", ui::kBlue, &VehicleInfo::handlingBar}};
  float y = 30.f;
  for (const auto& b : bars) {
    cb::Text* label = ui.Label(std::string("Vehicle") + b.name + "Label", panel, ui::kCentre, {0, y + 18}, {290, 30},
                               b.label, ui::kTextSmall - 4);
    label->alignment = cb::TextAnchor::MiddleLeft;
    ui.Panel(std::string("Vehicle") + b.name + "Track", panel, ui::kCentre, {0, y - 8}, {290, 18}, ui::kInk,
             cb::UiSkin::kSlot);
    // The bar is 6 smaller than its track in both directions, which leaves a rim of 3 all round.
    // The horizontal fill lets its length be set as a share from 0 to 1 without resizing it.
    cb::Image* bar =
        ui.Panel(std::string("Vehicle") + b.name + "Bar", panel, ui::kCentre, {0, y - 8}, {284, 12}, b.color);
    bar->fillMethod = cb::FillMethod::Horizontal;
    info->*b.bar = bar;
    y -= 62.f;
  }
  // Each car against the best of all the regular cars.
  float topSpeed = 1e-3f, topPull = 1e-3f, topGrip = 1e-3f;
  // First pass: find the highest speed, pull and grip. Pull is engine force divided by mass, so a
  // light car can beat a stronger but heavier one. The maxima start at 0.001 and not at 0, so the
  // divisions below stay valid even if the values are all zero.
  for (const CarSpec& c : GameCars().cars()) {
    if (c.mode == 3) continue;
    topSpeed = std::max(topSpeed, c.maxSpeed);
    topPull = std::max(topPull, c.engineForce / c.mass);
    topGrip = std::max(topGrip, c.grip);
  }
  // Second pass: it needs the finished maxima. If the best speed were 60, a car with 45 would get
  // 0.75, and the best car gets 1 in that bar. Mode 3 has to be skipped in both loops; monster
  // cars counted only in the first would shrink the others' bars.
  for (const CarSpec& c : GameCars().cars()) {
    if (c.mode == 3) continue;
    info->cars.push_back(VehicleInfo::Car{c.mode, c.number, c.name, c.maxSpeed / topSpeed,
                                          c.engineForce / c.mass / topPull, c.grip / topGrip});
  }
}

// Builds three tween pages: the selection page with tabs and arrows, and separate ones for an
// unlocked and a locked car. PLAY and the buying buttons can therefore come and go as the car
// changes, while the tabs and arrows stay where they are.
void BuildPlayerSelectionPage(UiKit& ui, GameObject* canvas, Menu& menu) {
  PageTween* page = ui.TweenPage("PlayerSelectionPage", canvas);
  menu.playerselectionPage = page;

  GameObject* top = ui.Stretch("PlayerSelectionTopBar", &page->gameObject());
  ui.Label("PlayerSelectionTitle", top, ui::kTop, {0, -55}, {600, 70}, "SELECT VEHICLE", 48, ui::kYellow)
      ->outlineColor = kWorldTextRim;
  ui.Button("PlayerSelectionBackButton", top, ui::kTopLeft, {70, -50}, {100, 64}, "<", ui::kRed, &menu,
            &Menu::HandleBackEvent);
  ui.Button("PlayerSelectionShopButton", top, ui::kTopRight, {-100, -50}, {140, 64}, "SHOP", ui::kGreen, &menu,
            &Menu::OnShop);
  // An empty entry at 0 makes tapType[mode] the mark of that mode.
  menu.tapType.emplace_back();  // car modes count from 1
  const char* families[] = {"RALLY", "RETRO", "MONSTER"};
  for (int mode = 1; mode <= 3; ++mode) {
    const Vec2 at{-200.f + 200.f * (mode - 1), -140.f};  // centred under the title
    // Modes 1 and 2 share OnTapCars and pass their number. Mode 3 calls a method of its own
    // without an argument, since monster cars have a separate page. The tabs stand at x -200, 0
    // and 200.
    cb::Button* tap = mode < 3 ? ui.Button("TapButton" + std::to_string(mode), top, ui::kTop, at, {180, 60},
                                           families[mode - 1], ui::kBlue, &menu, &Menu::OnTapCars, {cb::Value(mode)})
                               : ui.Button("MonsterCarsButton", top, ui::kTop, at, {180, 60}, families[mode - 1],
                                           ui::kBlue, &menu, &Menu::OnMonstercars);
    GameObject* mark =
        &ui.Panel("TapType" + std::to_string(mode), &tap->gameObject(), ui::kBottom, {0, -6}, {150, 8}, ui::kYellow)
             ->gameObject();
    mark->SetActive(false);
    menu.tapType.emplace_back(mark);
  }
  UiKit::Element(*page, *top, TweenType::moveTo, TweenDirection::up, 0.4f, 0.f, cb::Ease::OutCubic, true);

  GameObject* arrows = ui.Stretch("PlayerSelectionArrows", &page->gameObject());
  ui.Button("PrePlayerButton", arrows, Vec2{0.f, 0.5f}, {80, 0}, {100, 140}, "<", ui::kBlue, &menu, &Menu::OnPrePlayer);
  ui.Button("NextPlayerButton", arrows, Vec2{1.f, 0.5f}, {-80, 0}, {100, 140}, ">", ui::kBlue, &menu,
            &Menu::OnNextPlayer);
  // The notice is part of the arrows' bar, so it moves with that bar. Its text names level 4 as a
  // literal, so a change to the unlocking rule has to be repeated here.
  GameObject* notice =
      &ui.Panel("PlayerUnlockMessage", arrows, ui::kBottom, {0, 110}, {760, 90}, ui::kShade)->gameObject();
  ui.Label("PlayerUnlockMessageText", notice, ui::kCentre, {0, 0}, {740, 80}, "Complete level 4 to unlock these cars",
           30);
  notice->SetActive(false);
  menu.messagePlayerUnlock = notice;
  BuildVehicleInfo(ui, *arrows);
  UiKit::Element(*page, *arrows, TweenType::moveTo, TweenDirection::down, 0.4f, 0.1f, cb::Ease::OutCubic, true);

  PageTween* unlock = ui.TweenPage("UnlockItem", canvas);
  menu.unlockItem = unlock;
  GameObject* playPanel = ui.Stretch("UnlockPanel", &unlock->gameObject());
  ui.Button("PlayButton", playPanel, ui::kBottom, {0, 90}, {320, 100}, "PLAY", ui::kGreen, &menu,
            &Menu::OnPlayAt_Player);
  UiKit::Element(*unlock, *playPanel, TweenType::moveTo, TweenDirection::down, 0.3f, 0.f, cb::Ease::OutBack, true);

  // Offers two ways to get a locked car, coins on the left and videos on the right. Its buttons
  // sit at the same height, 90, as PLAY on the unlock page, so the two pages are alternatives and
  // not meant to be open together.
  PageTween* lock = ui.TweenPage("LockItem", canvas);
  menu.lockItem = lock;
  GameObject* lockPanel = ui.Stretch("LockPanel", &lock->gameObject());
  cb::Button* buy = ui.Button("BuyButton", lockPanel, ui::kBottom, {-190, 90}, {320, 100}, "", ui::kGreen, &menu,
                              &Menu::BuyCarusingCoins);
  // Made before the PriceTag, which is given the same label. Menu and the tag thus refer to one
  // text, and a change of price reaches both.
  menu.priceText = ui.Label("PriceText", &buy->gameObject(), ui::kCentre, {25, 0}, {250, 80}, "0", 40);
  ui.Icon("PriceCoin", &buy->gameObject(), Vec2{0.f, 0.5f}, {45, 0}, {54, 54}, "coin");
  auto* tag = buy->gameObject().AddComponent<PriceTag>();
  tag->priceText = menu.priceText;
  tag->face = buy->gameObject().GetComponent<cb::Image>();
  // Created without an operation. BuildMenuScene finds this button by its name at the end and
  // connects it to the video pop-up, so the name must stay the same in both places.
  cb::Button* watch = ui.Button("WatchToUnlockButton", lockPanel, ui::kBottom, {190, 90}, {320, 100}, "", ui::kBlue);
  menu.watchToUnlockCarNText =
      ui.Label("WatchToUnlockCarNText", &watch->gameObject(), ui::kCentre, {30, 0}, {240, 80}, "0X", 40);
  ui.Icon("WatchVideoIcon", &watch->gameObject(), Vec2{0.f, 0.5f}, {50, 0}, {64, 52}, "video");
  UiKit::Element(*lock, *lockPanel, TweenType::moveTo, TweenDirection::down, 0.3f, 0.f, cb::Ease::OutBack, true);
}

// Builds the garage page and its introduction. The page has no background, so the garage camera's
// picture shows through between the buttons.
void BuildMonsterCarsPage(UiKit& ui, GameObject* canvas, Menu& menu) {
  PageTween* page = ui.TweenPage("MonsterCarsPage", canvas);
  menu.monstercarspage = page;
  GameObject* panel = ui.Stretch("MonsterCarsPanel", &page->gameObject());
  ui.Label("MonsterCarsTitle", panel, ui::kTop, {0, -55}, {600, 70}, "MONSTER CARS", 48, ui::kYellow)->outlineColor =
      kWorldTextRim;
  GameObject* coins = CoinsPanel(ui, "MonsterCarCoinsPanel", panel, ui::kTopRight, {-170, -50}, 280);
  menu.monstercarselectcoins = ui.Label("MonsterCarCoinsText", coins, ui::kCentre, {20, 0}, {200, 56}, "0", 32);
  ui.Button("MonsterCarsBackButton", panel, ui::kTopLeft, {70, -50}, {100, 64}, "<", ui::kRed, &menu,
            &Menu::HandleBackEvent);
  ui.Button("PreMonsterCarButton", panel, Vec2{0.f, 0.5f}, {80, 0}, {100, 140}, "<", ui::kBlue, &menu,
            &Menu::preMonstercar);
  ui.Button("NextMonsterCarButton", panel, Vec2{1.f, 0.5f}, {-80, 0}, {100, 140}, ">", ui::kBlue, &menu,
            &Menu::NextMonstercar);
  menu.monstercarPrice = ui.Label("MonsterCarPrice", panel, ui::kBottom, {0, 200}, {300, 60}, "0", 40, ui::kYellow);
  menu.monstercarPrice->outlineColor = {0.f, 0.f, 0.f, 0.7f};  // it stands on the garage
  cb::Button* purchase = ui.Button("PurchaseButton", panel, ui::kBottom, {0, 90}, {320, 100}, "UNLOCK", ui::kGreen,
                                   &menu, &Menu::Purchasemonstercar);
  auto* monsterTag = purchase->gameObject().AddComponent<PriceTag>();
  // Marks this tag as belonging to a monster car. The tag on the regular BUY button leaves the
  // flag at its default, so one component type serves both pages.
  monsterTag->monsterCar = true;
  monsterTag->priceText = menu.monstercarPrice;
  monsterTag->face = purchase->gameObject().GetComponent<cb::Image>();
  // UNLOCK and PLAY have the same place and size. Both start hidden and are handed to the menu,
  // which has to show at most one of them at a time.
  purchase->gameObject().SetActive(false);
  menu.purchasebutton = &purchase->gameObject();
  cb::Button* play = ui.Button("MonsterCarPlayButton", panel, ui::kBottom, {0, 90}, {320, 100}, "PLAY", ui::kGreen,
                               &menu, &Menu::PlayOnmonstercar);
  play->gameObject().SetActive(false);
  menu.playbotton = &play->gameObject();
  UiKit::Element(*page, *panel, TweenType::moveTo, TweenDirection::right, 0.4f, 0.f, cb::Ease::OutCubic, true);

  // Placed on the canvas and not inside the monster page, so it can be shown while that page is
  // closed and is not moved by the page's tween.
  GameObject* tutorial = &ui.Cover("MonsterCarTutorialPage", canvas, ui::kShade)->gameObject();
  ui.Label("MonsterCarTutorialText", tutorial, ui::kCentre, {0, 60}, {900, 120},
           "New! Monster cars wait in the garage: tap MONSTER to see them", 34);
  cb::Button* gotIt =
      ui.Button("MonsterCarTutorialButton", tutorial, ui::kCentre, {0, -100}, {240, 80}, "OK", ui::kGreen);
  // The listener captures a Ref and not the plain pointer. It asks for the object on each click
  // and does nothing if the Ref comes back null, so a click cannot reach a tutorial that has been
  // destroyed.
  cb::Ref<GameObject> tutorialRef(tutorial);
  gotIt->onClick.AddPersistentListener([tutorialRef] {
    if (GameObject* t = tutorialRef.get()) t->SetActive(false);
  });
  tutorial->SetActive(false);
  menu.monstercartutorilpage = tutorial;
}

// TOP: the records, two columns of ten levels and the total, over every page.
void BuildRecordsPage(UiKit& ui, GameObject* canvas) {
  GameObject* page = &ui.Cover("RecordsPage", canvas, ui::kShade)->gameObject();
  // The component comes first, because the close button binds to it and the loop below fills its
  // lists. The lists run in parallel: entry level - 1 of each belongs to the same row.
  auto* records = page->AddComponent<RecordsPage>();
  GameObject* box = &ui.Box("RecordsBox", page, ui::kCentre, {0, 0}, {1040, 640})->gameObject();
  ui.Label("RecordsTitle", box, ui::kTop, {0, -48}, {600, 64}, "RECORDS", ui::kTextTitle, ui::kYellow);
  ui.Button("RecordsCloseButton", box, ui::kTopRight, {-50, -50}, {72, 72}, "X", ui::kRed, records, &RecordsPage::Hide);
  for (int level = 1; level <= kLevelButtons; ++level) {
    // Levels run down the first column and then the second. Level 1 lands at (-250, 205), level 10
    // at (-250, -191) and level 11 at (250, 205).
    const int column = (level - 1) / 10, row = (level - 1) % 10;
    const Vec2 at{-250.f + 500.f * static_cast<float>(column), 205.f - 44.f * static_cast<float>(row)};
    const std::string n = "Record" + std::to_string(level);
    // The highlight is made before the row's texts and star, so it is drawn behind them. Being
    // mostly transparent, it tints the row without hiding the box.
    cb::Image* mark = ui.Panel(n + "Current", box, ui::kCentre, at, {470, 40}, Color{0.99f, 0.78f, 0.17f, 0.3f});
    mark->gameObject().SetActive(false);
    records->currentMarks.emplace_back(mark);
    records->levelTexts.emplace_back(
        ui.Label(n + "Level", box, ui::kCentre, at + Vec2{-150, 0}, {160, 40}, "", ui::kTextSmall));
    records->starTexts.emplace_back(
        ui.Label(n + "Stars", box, ui::kCentre, at + Vec2{-10, 0}, {80, 40}, "", ui::kTextSmall, ui::kYellow));
    records->starIcons.emplace_back(
        ui.Icon(n + "Star", box, ui::kCentre, at + Vec2{40, 0}, {28, 28}, "star", ui::kYellow));
    records->bestTexts.emplace_back(
        ui.Label(n + "Best", box, ui::kCentre, at + Vec2{150, 0}, {160, 40}, "", ui::kTextSmall));
  }
  records->totalText =
      ui.Label("RecordsTotal", box, ui::kBottom, {0, 50}, {600, 56}, "", ui::kTextHeading, ui::kYellow);
  // Switched off only after all the parts are in place. Later searches for this page have to
  // include inactive objects.
  page->SetActive(false);
}

// PRIVACY and TERMS: a short text over the settings.
void BuildTextPage(UiKit& ui, GameObject* canvas) {
  GameObject* page = &ui.Cover("TextPage", canvas, ui::kShade)->gameObject();
  // One page serves both texts. Title and body are left empty here, and TextPage holds the two
  // labels so that it can write them when it is opened.
  auto* text = page->AddComponent<TextPage>();
  GameObject* box = &ui.Box("TextPageBox", page, ui::kCentre, {0, 0}, {960, 560})->gameObject();
  text->titleText = ui.Label("TextPageTitle", box, ui::kTop, {0, -48}, {700, 64}, "", ui::kTextTitle, ui::kYellow);
  text->bodyText = ui.Label("TextPageBody", box, ui::kCentre, {0, -20}, {860, 380}, "", ui::kTextBody - 2);
  ui.Button("TextPageCloseButton", box, ui::kTopRight, {-50, -50}, {72, 72}, "X", ui::kRed, text, &TextPage::Hide);
  page->SetActive(false);
}

// Builds five star buttons at x -200 to 200, each with a yellow star of its own at the same spot
// that starts hidden. The button passes i, counted from 0, and fillstars is appended in the same
// order, so fillstars[i] is the yellow star of the button that sent i.
void BuildRatePopUp(UiKit& ui, GameObject* canvas, Menu& menu) {
  GameObject* rate = &ui.PopUpBox("RatePopUp", canvas, {640, 380})->gameObject();
  // Hidden by scaling to zero while the object stays active, as with the other pop-ups here, so it
  // can be opened by animating the scale.
  rate->transform().SetLocalScale(Vec3{0.f});
  ui.Label("RateTitle", rate, ui::kTop, {0, -50}, {560, 60}, "ENJOYING THE GAME?", 40, ui::kYellow);
  for (int i = 0; i < 5; ++i) {
    const Vec2 at{-200.f + 100.f * i, 10.f};
    ui.Button("RateStarButton" + std::to_string(i + 1), rate, ui::kCentre, at, {80, 80}, "", ui::kGrey, &menu,
              &Menu::OnRateStar, {cb::Value(i)});
    GameObject* fill =
        &ui.Panel("RateStar" + std::to_string(i + 1), rate, ui::kCentre, at, {70, 70}, ui::kYellow, "star")
             ->gameObject();
    fill->SetActive(false);
    menu.fillstars.emplace_back(fill);
  }
  ui.Button("RateCloseButton", rate, ui::kBottom, {0, 60}, {220, 64}, "LATER", ui::kGrey, &menu, &Menu::CloseRate);
  menu.ratepopup = rate;
}

// Builds the two covers that end a stay in the menu. They are the last things put on the menu
// canvas, so they lie over its pages; loading comes after the exit question and would cover that
// as well.
void BuildExitAndLoading(UiKit& ui, GameObject* canvas, Menu& menu) {
  GameObject* exit = &ui.Cover("ExitPage", canvas, ui::kShade)->gameObject();
  GameObject* box = &ui.Box("ExitPanel", exit, ui::kCentre, {0, 0}, {620, 320})->gameObject();
  ui.Label("ExitText", box, ui::kCentre, {0, 60}, {560, 80}, "Do you really want to quit?", 36);
  ui.Button("ExitYesButton", box, ui::kBottom, {-140, 70}, {220, 80}, "YES", ui::kRed, &menu, &Menu::OnQuit);
  ui.Button("ExitNoButton", box, ui::kBottom, {140, 70}, {220, 80}, "NO", ui::kGreen, &menu, &Menu::HideExitPage);
  exit->SetActive(false);
  menu.exitPage = exit;

  GameObject* loading = &ui.Cover("LoadingPage", canvas, ui::kNight, "loading_bg")->gameObject();
  ui.Label("LoadingTitle", loading, ui::kCentre, {0, 40}, {600, 90}, "LOADING...", 56, ui::kYellow);
  // Starts empty and is handed to the menu, so the line under the title can change from one
  // loading to the next.
  menu.loadingMsg = ui.Label("LoadingMsg", loading, ui::kBottom, {0, 120}, {1100, 60}, "", 30);
  loading->SetActive(false);
  menu.loadingPage = loading;
}

// ---------------------------------------------------------------- pop-ups

PopUpManager* BuildMessagePopUp(UiKit& ui, GameObject* canvas) {
  // Builds one box for several kinds of message: OK alone, YES with NO, or RETRY. All the labels
  // and buttons are created here, and PopUpManager receives them to fill and show as a message
  // needs.
  GameObject* obj = &ui.PopUpBox("PopUp", canvas, {720, 460})->gameObject();
  obj->transform().SetLocalScale(Vec3{0.f, 0.f, 1.f});  // closed
  auto* p = obj->AddComponent<PopUpManager>();
  p->titleTxt = ui.Label("PopUpTitle", obj, ui::kTop, {0, -50}, {640, 64}, "", 44, ui::kYellow);
  p->destTTxt = ui.Label("PopUpTop", obj, ui::kTop, {0, -120}, {640, 50}, "", 34);
  p->destMTxt = ui.Label("PopUpMiddle", obj, ui::kCentre, {0, 20}, {660, 70}, "", 30);
  p->destBTxt = ui.Label("PopUpBottom", obj, ui::kCentre, {0, -50}, {660, 70}, "", 28);

  GameObject* okGroup = ui.Rect("PopUpOkGroup", obj, ui::kBottom, {0, 70}, {600, 100});
  cb::Button* ok = ui.Button("PopUpOkButton", okGroup, ui::kCentre, {0, 0}, {220, 80}, "OK", ui::kGreen, p,
                             &PopUpManager::OnClosePopUP);
  GameObject* yesNoGroup = ui.Rect("PopUpYesNoGroup", obj, ui::kBottom, {0, 70}, {600, 100});
  cb::Button* yes = ui.Button("PopUpYesButton", yesNoGroup, ui::kCentre, {-140, 0}, {220, 80}, "YES", ui::kGreen, p,
                              &PopUpManager::OnClosePopUP);
  cb::Button* no = ui.Button("PopUpNoButton", yesNoGroup, ui::kCentre, {140, 0}, {220, 80}, "NO", ui::kRed, p,
                             &PopUpManager::OnClosePopUP);
  // Has no operation yet, not even closing the box, unlike OK, YES and NO. BuildMenuScene looks it
  // up by name and connects it to the menu. It stands exactly where YES does inside its group, so
  // the two must not be visible together.
  cb::Button* retry = ui.Button("PopUpRetryButton", obj, ui::kBottom, {-140, 70}, {220, 80}, "RETRY", ui::kBlue);
  ui.Button("PopUpCloseButton", obj, ui::kTopRight, {0, 0}, {72, 72}, "X", ui::kRed, p, &PopUpManager::OnClosePopUP);
  // The three choices start hidden, which leaves only the X. Whoever opens a message has to switch
  // on the one it needs.
  okGroup->SetActive(false);
  yesNoGroup->SetActive(false);
  retry->gameObject().SetActive(false);
  p->okGroup = okGroup;
  p->yesNoGroup = yesNoGroup;
  p->okBtn = ok;
  p->yesBtn = yes;
  p->noBtn = no;
  p->retryBtn = retry;
  return p;
}

VideoPopUp* BuildVideoPopUp(UiKit& ui, GameObject* canvas, Menu& menu) {
  GameObject* obj = &ui.PopUpBox("VideoPopUp", canvas, {680, 340})->gameObject();
  obj->transform().SetLocalScale(Vec3{0.f});  // closed
  auto* v = obj->AddComponent<VideoPopUp>();
  // The menu is the pop-up's host, and the menu in turn keeps the pop-up in its videoPopUp field,
  // so each can reach the other.
  v->host = &menu;
  // Reads the menu's counts while the scene is being built, so they must be set by then and cannot
  // be filled in by a later step.
  v->nVideosToWatch = menu.watchNTime;  // the counts the vehicles really need
  v->upgradeUnlockStr = "Watch XTIME videos to unlock this car";
  v->msg = ui.Label("VideoPopUpMsg", obj, ui::kCentre, {0, 45}, {600, 120}, "", 34);
  ui.Button("VideoPopUpOkButton", obj, ui::kBottom, {0, 80}, {260, 90}, "WATCH", ui::kGreen, v, &VideoPopUp::Ok);
  ui.Button("VideoPopUpCloseButton", obj, ui::kTopRight, {0, 0}, {72, 72}, "X", ui::kRed, v, &VideoPopUp::Close);
  menu.videoPopUp = v;
  return v;
}

}  // namespace

// The ad test panel (--ads-test): one button a format, over every other page.
void BuildAdsTestPanel(UiKit& ui, GameObject* canvas) {
  GameObject* panel = &ui.Box("AdsTestPanel", canvas, ui::kCentre, {-450, 0}, {300, 620})->gameObject();
  auto* dumy = panel->AddComponent<DumyGame>();
  // Operations are given here by method name as text, not by pointer to member as on the menu's
  // pages. The compiler cannot check these names, so renaming a method of DumyGame means changing
  // its string too.
  const struct {
    const char* name;
    const char* text;
    const char* op;
  } buttons[] = {
      {"AdsTestShowBanner", "Banner", "ButtonShowBanner"},
      {"AdsTestHideBanner", "Hide banner", "ButtonHideBanner"},
      {"AdsTestInterstitial", "Interstitial", "ButtonShowInterestitial"},
      {"AdsTestRewarded", "Rewarded", "ButtonShowRewardVideo"},
      {"AdsTestMediumBanner", "Medium banner", "ButtonShowMediumBanner"},
      {"AdsTestHideMediumBanner", "Hide medium", "ButtonHideMediumBanner"},
      {"AdsTestNative", "Native", "ButtonShowNative"},
      {"AdsTestHideNative", "Hide native", "ButtonHideNative"},
  };
  // Eight buttons in steps of 72 run from y 260 down to -244, within the panel's half height of
  // 310. Two more would no longer fit.
  float y = 260.f;
  for (const auto& b : buttons) {
    ui.Button(b.name, panel, ui::kCentre, {0, y}, {260, 60}, b.text, ui::kBlue, dumy, b.op);
    y -= 72.f;
  }
}

// Runs the builders in the order their links require. Menu and the pop-ups come first because
// later steps refer to them, then the records and text pages, which the main and settings pages
// search for while being built. The closing steps look up buttons made by different builders, so
// they must stay at the end, and they include inactive objects since both buttons may be hidden. A
// name that is not found leaves its button unconnected without any error.
void BuildMenuScene(cb::Engine& engine) {
  UiKit ui(engine);
  // The controllers first: they wake before the components that call them.
  auto* menu = engine.CreateObject("Menu")->AddComponent<Menu>();

  GameObject* popUps = engine.CreateObject("PopUpCanvas");
  popUps->AddComponent<cb::Canvas>()->sortingOrder = 10;
  BuildMessagePopUp(ui, popUps);
  VideoPopUp* video = BuildVideoPopUp(ui, popUps, *menu);

  BuildShowroom(engine, *menu);

  // The records and the text page lie over the pages, which find them to open them.
  GameObject* overlays = ui.Canvas("MenuOverlayCanvas", 5);
  BuildRecordsPage(ui, overlays);
  BuildTextPage(ui, overlays);
  ui.PortraitScreen();  // held upright, the menu stands still

  // This canvas is given no sorting order, while the overlays have 5 and the pop-ups 10. Stacking
  // therefore follows those numbers, and the pages can be built last although they lie at the
  // bottom.
  GameObject* canvas = engine.CreateObject("MenuCanvas");
  canvas->AddComponent<cb::Canvas>();
  BuildMainPage(ui, canvas, *menu);
  BuildSettingsPage(ui, canvas, *menu);
  BuildStorePage(ui, canvas, *menu);
  BuildLevelSelectPage(ui, canvas, *menu);
  BuildPlayerSelectionPage(ui, canvas, *menu);
  BuildMonsterCarsPage(ui, canvas, *menu);
  BuildRatePopUp(ui, canvas, *menu);
  BuildExitAndLoading(ui, canvas, *menu);

  // Goes on the pop-up canvas, so it stays usable over the pages and overlays while ads are tried
  // out.
  if (AdsTestPanel()) BuildAdsTestPanel(ui, popUps);

  // Added to the topmost canvas after the pop-ups and the test panel, so when it is shown it
  // covers them too. Anything added to that canvas later would stay visible through a fade.
  GameObject* fade = &ui.Cover("FadeScreen", popUps, Color{0.f, 0.f, 0.f, 1.f})->gameObject();
  fade->SetActive(false);
  menu->fadeobj = fade;

  // The lock panel's video button opens the invitation, whose OK asks for the videos.
  if (auto* watch = engine.Find("WatchToUnlockButton", true))
    watch->GetComponent<cb::Button>()->onClick.AddPersistentCall(*video, &VideoPopUp::ShowPopUp);
  // Retry on the waiting message asks for the vehicle's video again.
  if (auto* retry = engine.Find("PopUpRetryButton", true))
    retry->GetComponent<cb::Button>()->onClick.AddPersistentCall(*menu, &Menu::OnWatchToUnlockCar);
}

}  // namespace curbside
