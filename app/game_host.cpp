#include "app/game_host.h"

#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/gl_renderer.h"
#include "scenes/scenes.h"

namespace curbside {

GameHost::GameHost(const LaunchOptions& options)
    : options_(options), dataDir_(options.dataDir.empty() ? DefaultDataDir() : options.dataDir) {
  cb::log::SetVerbose(options_.verbose);
  if (options_.seed) cb::random::Seed(*options_.seed);
  engine_ = std::make_unique<cb::Engine>();
  render_ = std::make_unique<cb::RenderSystem>();  // the null renderer until a window opens
  engine_->AddSystem(render_.get());
  RegisterScenes(*engine_);
}

GameHost::~GameHost() {
  engine_.reset();
  render_.reset();
  window_.reset();
}

bool GameHost::OpenWindow(cb::WindowError& error) {
  cb::WindowOptions wo;
  wo.title = engine_->displayName;
  auto window = cb::Window::Open(wo, error);
  if (!window) return false;
  std::string why;
  auto gl = cb::GlRenderer::Create(*window, why);
  if (!gl) {
    error.message = "cannot draw with OpenGL: " + why;
    return false;
  }
  window_ = std::move(window);
  render_->SetRenderer(std::move(gl));
  return true;
}

bool GameHost::WriteScreenshot(const std::string& path, std::string& error) {
  cb::Bitmap image;
  if (!render_->CaptureFrame(image)) {
    error = "no frame to read back (no window)";
    return false;
  }
  return cb::WritePng(image, path, error);
}

void GameHost::Boot() { engine_->LoadSceneNow(kStartupScene); }

void GameHost::StoreLaunchChoice() {}

void GameHost::RunVirtual(std::optional<double> seconds) {
  cb::Engine& e = *engine_;
  const double end = e.time().unscaledTime + seconds.value_or(0);
  while (!e.quitRequested() && (!seconds || e.time().unscaledTime + cb::kTimeEpsilon < end)) {
    if (window_) window_->PollEvents();
    e.RunFrame(cb::kFixedStep);
  }
}

void GameHost::RunRealtime(std::optional<double> seconds) {
  using Clock = std::chrono::steady_clock;
  cb::Engine& e = *engine_;
  const double end = e.time().unscaledTime + seconds.value_or(0);
  auto last = Clock::now();
  while (!e.quitRequested() && (!seconds || e.time().unscaledTime + cb::kTimeEpsilon < end)) {
    const auto frameTime = std::chrono::duration<double>(1.0 / std::max(1, e.targetFrameRate));
    std::this_thread::sleep_until(last + frameTime);
    const auto now = Clock::now();
    // A long stall (a debugger, a suspended laptop) counts as a tenth of a second.
    const double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
    last = now;
    if (window_) window_->PollEvents();
    e.RunFrame(dt);
  }
}

}  // namespace curbside
