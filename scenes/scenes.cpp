#include "scenes/scenes.h"

#include "ads/ad_controller.h"
#include "platform/ads_sdk/ad_overlay_view.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "ads/admob_manager.h"
#include "ads/ads_iap_bridge.h"
#include "notify/notifynow.h"
#include "ads/native_ad_handler.h"
#include "scenes/game_cars.h"
#include "scenes/game_textures.h"
#include "scenes/in_game_scene.h"
#include "scenes/lucky_boxes_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/resources.h"
#include "scenes/ui_kit.h"
#include "platform/ui/image.h"
#include "platform/ui_render/ui_skin.h"
#include "ui/progress_fill.h"

namespace curbside {

namespace {

// The persistent advertising object: it loads the menu two seconds after start,
// hears the application's pause and resume, and carries the ad manager and the
// native ad panel, so ads work in every scene. AdController comes first: the
// manager reads the unit identifiers from it when it starts. It also carries
// the reminders, so every start of the game (and only a start) replaces them.
void BuildStartup(cb::Engine& engine) {
  cb::GameObject* ads = engine.CreateObject("AdController");
  ads->AddComponent<AdController>();
  ads->AddComponent<AdsIAPBridge>();
  ads->AddComponent<Notifynow>()->Allnotificaiontexts = {
      "Your car is warmed up and the bay is waiting. Come and park it!",
      "Coins are piling up on the course. Time for a drive!",
      "A tight spot needs a steady hand. Can you park it perfectly?",
  };
  auto* manager = ads->AddComponent<AdmobManager>();
  ads->AddComponent<cb::AdOverlayView>();
  auto* native = ads->AddComponent<NativeAdHandler>();
  manager->nativeAdHandler = native;

  // The native ad panel: the placeholder until an ad arrives, then the filled panel.
  cb::GameObject* panel = engine.CreateObject("NativeAdPanel", ads);
  cb::GameObject* loaded = engine.CreateObject("AdLoaded", panel);
  native->AdIconTexture = engine.CreateObject("AdIcon", loaded);
  native->AdIconTexture->AddComponent<cb::RawImage>();
  native->AdHeadline = engine.CreateObject("AdHeadline", loaded);
  native->AdHeadline->AddComponent<cb::Text>();
  native->AdDescription = engine.CreateObject("AdDescription", loaded);
  native->AdDescription->AddComponent<cb::Text>();
  native->adChoiceTexture = engine.CreateObject("AdChoices", loaded);
  loaded->SetActive(false);
  native->AdLoaded = loaded;
  native->AdLoading = engine.CreateObject("AdLoading", panel);
}

// What the player sees for the start-up hold: the game's logo and name, and a bar that fills
// over the two seconds before the menu.
void BuildStartupScreen(cb::Engine& engine) {
  UiKit ui(engine);
  cb::GameObject* canvas = ui.Canvas("StartupCanvas", 0);
  cb::GameObject* backdrop = &ui.Cover("StartupBackdrop", canvas, ui::kNight)->gameObject();
  ui.Icon("StartupLogo", backdrop, ui::kCentre, {0.f, 110.f}, {230.f, 230.f}, "logo");
  cb::Text* name = ui.Label("StartupTitle", backdrop, ui::kCentre, {0.f, -70.f}, {800.f, 100.f}, "CURBSIDE",
                            ui::kTextHero, ui::kYellow);
  name->outlineColor = {0.f, 0.f, 0.f, 0.5f};
  ui.Panel("StartupProgressTrack", backdrop, ui::kCentre, {0.f, -175.f}, {560.f, 30.f}, ui::kInk, cb::UiSkin::kSlot);
  cb::Image* bar = ui.Panel("StartupProgressBar", backdrop, ui::kCentre, {0.f, -175.f}, {548.f, 18.f}, ui::kYellow);
  bar->fillMethod = cb::FillMethod::Horizontal;
  bar->fillAmount = 0.f;
  auto* fill = backdrop->AddComponent<ProgressFill>();
  fill->bar = bar;
  fill->seconds = 2.f;  // the start-up object's hold before the menu
  ui.Label("StartupLoading", backdrop, ui::kCentre, {0.f, -225.f}, {560.f, 40.f}, "Loading...", ui::kTextSmall);
  ui.PortraitScreen();
}

}  // namespace

namespace {
bool g_adsTestPanel = false;
}  // namespace

void SetAdsTestPanel(bool on) { g_adsTestPanel = on; }
bool AdsTestPanel() { return g_adsTestPanel; }

void RegisterScenes(cb::Engine& engine) {
  RegisterGameTextures();
  RegisterResources(engine);
  RegisterLevelResources(engine, GameCars());
  engine.RegisterScene(kStartupScene, [&engine] {
    BuildStartup(engine);
    BuildStartupScreen(engine);
  });
  engine.RegisterScene(kMenuScene, [&engine] { BuildMenuScene(engine); });
  engine.RegisterScene(kInGameScene, [&engine] { BuildInGameScene(engine); });
  engine.RegisterScene(kLuckyBoxesScene, [&engine] { BuildLuckyBoxesScene(engine); });
}

}  // namespace curbside
