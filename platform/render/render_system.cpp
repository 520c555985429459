/*
 * Carries a frame from the settings and the main camera to the renderer. DrawFrame fills a
 * FrameView, builds the draw list for that camera, has the world drawn and then runs the passes in
 * order. Render follows it with Present, CaptureFrame with reading the pixels back; neither goes
 * that far with a renderer that draws no frames.
 */
#include "platform/render/render_system.h"

#include <chrono>

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_settings.h"

namespace cb {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) { SetRenderer(std::move(renderer)); }

RenderSystem::~RenderSystem() {
  // At shutdown the engine may be gone before this object, so it is asked for only if it still
  // exists.
  if (Engine::Exists()) Engine::Get().RemoveSystem(this);
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
  // Null becomes a NullRenderer, so renderer_ is always set and the other methods use it without a
  // check.
  renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
  list_.Clear();
  lastStats_ = FrameStats{};
}

void RenderSystem::AddPass(RenderPass* pass, int order) {
  // Removing first means a pass added again moves to its new order instead of drawing twice.
  // upper_bound then puts it after passes of equal order, which keeps the order of adding.
  RemovePass(pass);
  const auto at =
      std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const PassEntry& e) { return o < e.order; });
  passes_.insert(at, PassEntry{pass, order});
}

void RenderSystem::RemovePass(RenderPass* pass) {
  passes_.erase(std::remove_if(passes_.begin(), passes_.end(), [pass](const PassEntry& e) { return e.pass == pass; }),
                passes_.end());
}

void RenderSystem::Render() {
  // Cleared first, so a frame that is not presented reports no time from an earlier one.
  presentSeconds_ = 0;
  if (!drawing_ || !renderer_->drawsFrames()) return;
  if (!DrawFrame()) return;
  const auto t0 = std::chrono::steady_clock::now();
  renderer_->Present();
  presentSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void RenderSystem::SceneUnloading() { RenderSettings::Reset(); }

bool RenderSystem::CaptureFrame(Bitmap& out) {
  // drawing_ is not asked here, so a capture works even while Render is switched off.
  if (!renderer_->drawsFrames() || !DrawFrame()) return false;
  return renderer_->ReadPixels(out);
}

bool RenderSystem::DrawFrame() {
  Renderer& r = *renderer_;
  r.stats() = FrameStats{};
  const PixelSize size = r.drawableSize();
  // An empty drawable ends the frame here, which also keeps the aspect below from dividing by
  // zero.
  if (size.width <= 0 || size.height <= 0) return false;

  FrameView view;
  view.sky = RenderSettings::skybox();
  view.lightDirection = RenderSettings::lightDirection;
  view.lightColor = RenderSettings::lightColor;
  view.ambientLight = RenderSettings::ambientLight;
  view.fogStart = RenderSettings::fogStart;
  view.fogEnd = RenderSettings::fogEnd;
  view.quality = RenderSettings::Quality();
  if (Camera* cam = Camera::main()) {
    // Set before the projection is read, so this frame already uses the drawable's shape.
    cam->aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    view.hasCamera = true;
    view.view = cam->viewMatrix();
    view.projection = cam->projectionMatrix();
    view.eye = cam->transform().position();
    view.drawSky = cam->clearFlags == CameraClearFlags::Skybox;
    view.clearColor = cam->backgroundColor;
    list_.Build(view.projection * view.view, view.eye);
  } else {
    // Without a camera the world list is empty, but the passes below still draw.
    view.drawSky = false;
    list_.Clear();
  }
  r.DrawWorld(view, list_);
  RenderContext ctx{r, size, view};
  // Runs over a copy, so a pass may add or remove passes while drawing without breaking the loop.
  for (const PassEntry& p : std::vector<PassEntry>(passes_)) p.pass->Draw(ctx);
  lastStats_ = r.stats();
  return true;
}

}  // namespace cb
