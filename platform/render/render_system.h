#pragma once
// Rendering's place in the engine frame: after the scene load, Render() draws
// the world through the main camera, then the passes over it, and shows the frame.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/bitmap.h"
#include "platform/render/render_pass.h"
#include "platform/render/renderer.h"

namespace cb {

class RenderSystem final : public EngineSystem {
 public:
  /// Draws with `renderer` (the null renderer when none). Add it with Engine::AddSystem.
  explicit RenderSystem(std::unique_ptr<Renderer> renderer = nullptr);
  /// Leaves the engine's systems if still among them.
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Replaces the backend (null: the null renderer).
  void SetRenderer(std::unique_ptr<Renderer> renderer);
  Renderer& renderer() { return *renderer_; }

  /// Adds a pass drawn over the world every frame: lower order first, equal orders as added.
  /// Not owned; remove it before it dies.
  void AddPass(RenderPass* pass, int order = 0);
  void RemovePass(RenderPass* pass);

  /// Draws the frame and shows it; nothing at all with the null renderer or while drawing is off.
  void Render() override;
  /// Off: frames run without being drawn (the screen keeps the last picture shown). On at first.
  void SetDrawing(bool on) { drawing_ = on; }
  /// Seconds the last frame spent showing itself (the swap, which may wait for the display).
  double presentSeconds() const { return presentSeconds_; }
  bool drawing() const { return drawing_; }
  /// Each scene starts from the default sky and light.
  void SceneUnloading() override;

  /// Draws the current state again (the picture the last frame showed) and reads it back,
  /// without showing it; false with the null renderer.
  bool CaptureFrame(Bitmap& out);
  /// Counts of the last frame drawn.
  const FrameStats& lastFrameStats() const { return lastStats_; }
  const DrawList& drawList() const { return list_; }

 private:
  struct PassEntry {
    RenderPass* pass;
    int order;
  };
  bool DrawFrame();

  std::unique_ptr<Renderer> renderer_;
  std::vector<PassEntry> passes_;
  DrawList list_;
  FrameStats lastStats_;
  bool drawing_ = true;
  double presentSeconds_ = 0;
};

}  // namespace cb
