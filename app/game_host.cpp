#include "app/game_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/app_icon.h"
#include "ads/ads_classes.h"
#include "cars/car_classes.h"
#include "dialogs/dialog_classes.h"
#include "level/level_classes.h"
#include "menu/menu_classes.h"
#include "notify/notify_classes.h"
#include "platform/ads_sdk/ad_overlay_classes.h"
#include "platform/anim/anim_classes.h"
#include "platform/audio/audio_classes.h"
#include "platform/core/core_classes.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input_classes.h"
#include "platform/input/screen.h"
#include "platform/notifications/desktop_notification_center.h"
#include "platform/notifications/notify_send_display.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_classes.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_classes.h"
#include "platform/tween/tween_classes.h"
#include "progress/game_data.h"
#include "platform/ui/ui_classes.h"
#include "platform/vehicle/vehicle_classes.h"
#include "platform/vehicle/vehicle_settings.h"
#include "progress/progress_classes.h"
#include "results/results_classes.h"
#include "scenes/scene_classes.h"
#include "scenes/asset_dir.h"
#include "scenes/graphics_switch.h"
#include "scenes/scenes.h"
#include "ui/game_ui_classes.h"
#include "world/world_classes.h"

namespace curbside {

namespace {
cb::ads::Behaviour AdsBehaviourOf(AdsBehaviour b) {
  switch (b) {
    case AdsBehaviour::NoFill: return cb::ads::Behaviour::NoFill;
    case AdsBehaviour::Slow: return cb::ads::Behaviour::Slow;
    case AdsBehaviour::Fill: break;
  }
  return cb::ads::Behaviour::Fill;
}

std::string MakeTempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "curbside-script-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}
}  // namespace

void GameHost::RegisterClasses() {
  // Bottom up, in the order of layers.txt: a class's operations name the enums of the layers below.
  cb::RegisterCoreClasses();
  cb::RegisterTweenClasses();
  cb::RegisterInputClasses();
  cb::RegisterAnimClasses();
  cb::RegisterAudioClasses();
  cb::RegisterPhysicsClasses();
  cb::RegisterRenderClasses();
  cb::RegisterUiClasses();
  cb::RegisterAdOverlayClasses();
  cb::RegisterVehicleClasses();
  RegisterCarClasses();
  RegisterProgressClasses();
  RegisterNotifyClasses();
  RegisterAdsClasses();
  RegisterGameUiClasses();
  RegisterDialogClasses();
  RegisterLevelClasses();
  RegisterResultsClasses();
  RegisterWorldClasses();
  RegisterMenuClasses();
  RegisterSceneClasses();
}

GameHost::GameHost(const LaunchOptions& options) : options_(options) {
  RegisterClasses();
  cb::log::SetVerbose(options_.verbose);
  if (options_.seed) cb::random::Seed(*options_.seed);
  if (!options_.dataDir.empty()) {
    dataDir_ = options_.dataDir;
  } else if (!options_.script.empty()) {
    // A script starts from a fresh install unless it names a data directory.
    dataDir_ = MakeTempDataDir();
    ownsDataDir_ = !dataDir_.empty();
  }
  if (dataDir_.empty()) dataDir_ = DefaultDataDir();
  cb::store::SetCurrent(cb::Store::Open(dataDir_ + "/progress.db"));
  cb::VehicleSettings::Get().LoadStored();  // the steering mode itself starts as the package's default
  // Reminders wait beside the progress; the game's start-up replaces them, so the
  // ones already due are shown first. Headless runs and scripts show nothing.
  auto reminders = std::make_unique<cb::DesktopNotificationCenter>(
      cb::store::Current(), cb::DesktopNotificationCenter::WallClock(), cb::NotifySendDisplay(AssetDir() + "/icons"));
  if (!options_.headless && options_.script.empty()) reminders->ShowDue();
  cb::notifications::SetCurrent(std::move(reminders));
  engine_ = std::make_unique<cb::Engine>();
  checkpointer_ = std::make_unique<cb::StoreCheckpointer>(*engine_);
  tweens_ = std::make_unique<cb::TweenSystem>(*engine_);
  input_ = std::make_unique<cb::InputSystem>(*engine_, scriptedInput_);
  ads_ = std::make_unique<cb::ads::SimulatedNetwork>(
      *engine_, cb::ads::ConfigFor(AdsBehaviourOf(options_.ads), options_.seed.value_or(1)));
  audioHold_ = std::make_unique<cb::AudioHold>(*engine_);
  physics_ = std::make_unique<cb::PhysicsWorld>();
  render_ = std::make_unique<cb::RenderSystem>();  // the null renderer until a window opens
  engine_->AddSystem(render_.get());
  SetAdsTestPanel(options_.adsTest);
  RegisterScenes(*engine_);
}

GameHost::~GameHost() {
  focus_.reset();
  pointer_.reset();
  input_.reset();
  tweens_.reset();
  ads_.reset();
  audioHold_.reset();
  physics_.reset();
  checkpointer_.reset();
  if (ui_) render_->RemovePass(ui_.get());
  ui_.reset();
  render_.reset();  // its GL objects go while the window's context lives
  engine_.reset();
  cb::AudioBackend::Install(nullptr);
  audio_.reset();
  deviceInput_.reset();
  window_.reset();
  cb::notifications::SetCurrent(nullptr);  // it writes into the store's file
  cb::store::SetCurrent(nullptr);
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

bool GameHost::OpenWindow(cb::WindowError& error, bool deviceInput) {
  cb::WindowOptions wo;
  wo.title = engine_->displayName;
  if (options_.windowWidth) wo.width = *options_.windowWidth;
  if (options_.windowHeight) wo.height = *options_.windowHeight;
  wo.fullscreen = options_.fullscreen;
  auto window = cb::Window::Open(wo, error);
  if (!window) return false;
  window->SetIcon(DrawAppIcon(64));
  std::string why;
  auto gl = cb::GlRenderer::Create(*window, why);
  if (!gl) {
    error.message = "cannot draw with OpenGL: " + why;
    return false;
  }
  auto ui = cb::UiRenderPass::Create(window->isGles(), why);
  if (!ui) {
    error.message = "cannot draw the user interface: " + why;
    return false;
  }
  window_ = std::move(window);
  render_->SetRenderer(std::move(gl));
  ui_ = std::move(ui);
  render_->AddPass(ui_.get(), cb::UiRenderPass::kOrder);
  if (deviceInput) {
    OpenDevices();
  } else {
    // The script's input sees the window's shape (an upright window is an upright phone).
    const cb::PixelSize size = window_->drawableSize();
    scriptedInput_.SetScreenSize(cb::Vec2{static_cast<float>(size.width), static_cast<float>(size.height)});
  }
  return true;
}

void GameHost::OpenDevices() {
  deviceInput_ = std::make_unique<cb::SdlInputBackend>(window_->handle());
  window_->AddEventListener([in = deviceInput_.get()](const SDL_Event& e) { in->HandleEvent(e); });
  input_->SetBackend(*deviceInput_);
  pointer_ = std::make_unique<cb::PointerSystem>(*engine_);  // after the input system: it reads the frame's input
  // Presses beside the interface land on the collider under the pointer (a car on the stand).
  pointer_->SetWorldPicker([](cb::Vec2 pixel) -> cb::GameObject* {
    const cb::Camera* cam = cb::Camera::main();
    if (!cam) return nullptr;
    const cb::Vec2 screen{static_cast<float>(cb::Screen::width()), static_cast<float>(cb::Screen::height())};
    const cb::Ray ray = cb::Physics::PointerRay(cam->transform().position(), cam->transform().rotation(),
                                                cam->fieldOfView, screen, {pixel.x, screen.y - pixel.y});
    const auto hit = cb::Physics::Raycast(ray, cam->farClipPlane);
    return hit && hit->collider ? &hit->collider->gameObject() : nullptr;
  });
  focus_ = std::make_unique<cb::FocusRing>(*engine_);  // pages by keyboard and gamepad
  std::string why;
  audio_ = cb::SdlMixerAudioBackend::Open(why);
  if (audio_) {
    cb::AudioBackend::Install(audio_.get());
  } else {
    cb::log::Trace("audio: " + why + "; playing silently");
  }
}

bool GameHost::WriteScreenshot(const std::string& path, std::string& error) {
  cb::Bitmap image;
  if (!render_->CaptureFrame(image)) {
    error = "no frame to read back (no window)";
    return false;
  }
  // What the picture cost, for --verbose: the figures the look is kept within.
  const cb::FrameStats& s = render_->lastFrameStats();
  char line[200];
  std::snprintf(line, sizeof line, "screenshot: %d draw calls (%d of the shadow), %d triangles, %.1f MB of textures",
                s.drawCalls, s.shadowDrawCalls, s.triangles, static_cast<double>(s.textureBytes) / (1024.0 * 1024.0));
  cb::log::Trace(line);
  return cb::WritePng(image, path, error);
}

void GameHost::Boot() {
  ApplyStoredGraphics();
  engine_->LoadSceneNow(kStartupScene);
}

void GameHost::StartInLevel() {
  ApplyStoredGraphics();
  // A level started straight away starts at its start, as one started from the menu does: a
  // checkpoint left by an earlier game in this process (a test's, a benchmark's) is not this one's.
  GameData::canSaveLoad = false;
  cb::Store& store = cb::store::Current();
  store.SetInt("Level", *options_.level);
  if (options_.carMode) {
    store.SetInt("CarMode", *options_.carMode);
    store.SetInt("Vehicle", *options_.carNumber);
  }
  engine_->LoadSceneNow(kInGameScene);
}

void GameHost::RunVirtual(std::optional<double> seconds, bool drawLastOnly) {
  cb::Engine& e = *engine_;
  const double end = e.time().realtimeSinceStartup + seconds.value_or(0);
  while (!e.quitRequested() && (!seconds || e.time().realtimeSinceStartup + cb::kTimeEpsilon < end)) {
    if (window_) window_->PollEvents();
    if (drawLastOnly && seconds)
      render_->SetDrawing(e.time().realtimeSinceStartup + cb::kFixedStep + cb::kTimeEpsilon >= end);
    RunFrame(cb::kFixedStep);
  }
  render_->SetDrawing(true);
}

void GameHost::RunRealtime(std::optional<double> seconds) {
  using Clock = std::chrono::steady_clock;
  cb::Engine& e = *engine_;
  const double end = e.time().realtimeSinceStartup + seconds.value_or(0);
  auto last = Clock::now();
  while (!e.quitRequested() && (!seconds || e.time().realtimeSinceStartup + cb::kTimeEpsilon < end)) {
    const auto frameTime = std::chrono::duration<double>(1.0 / std::max(1, e.targetFrameRate));
    std::this_thread::sleep_until(last + frameTime);
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    RunRealtimeFrame(dt);
  }
}

bool GameHost::RunRealtimeFrame(double dt) {
  if (window_) window_->PollEvents();
  // A long stall (a debugger, a suspended laptop, a tab in the background) counts as a tenth of a second.
  RunFrame(std::min(0.1, dt));
  return !engine_->quitRequested();
}

void GameHost::RunFrame(double dt) {
  const auto t0 = std::chrono::steady_clock::now();
  engine_->RunFrame(dt);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The frame's own work: the swap's wait for the display is not the game's cost.
  const bool drawn = render_->drawing() && render_->renderer().drawsFrames();
  stats_.AddFrame(seconds - render_->presentSeconds(), drawn ? render_->renderer().stats().drawCalls : 0);
}

bool GameHost::RunVirtualFrames(int frames) {
  if (window_) window_->PollEvents();
  for (int i = 0; i < frames && !engine_->quitRequested(); ++i) {
    render_->SetDrawing(i + 1 == frames);
    RunFrame(cb::kFixedStep);
  }
  render_->SetDrawing(true);
  return !engine_->quitRequested();
}

}  // namespace curbside
