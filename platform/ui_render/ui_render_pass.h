#pragma once
// The user interface drawn over the world: each frame it lays out the canvases
// for the drawable's size, batches their images, raw images and labels, and
// draws them with one shader from the atlas pages (one draw call a page run).
// Text is set in DejaVu Sans through SDL2_ttf; without the font, labels draw
// nothing and one error line says why.
//
//   auto ui = cb::UiRenderPass::Create(window.isGles(), error);
//   renderSystem.AddPass(ui.get(), 100);
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_pass.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui_render/ui_atlas.h"
#include "platform/ui_render/ui_batcher.h"

namespace cb {

class Font;
class GlyphCache;

class UiRenderPass final : public RenderPass {
 public:
  /// The render order it is meant to be added at: over everything else.
  static constexpr int kOrder = 1000;

  /// Builds its shader on the current GL context (ES 3.0 shaders when `gles`) and opens the font;
  /// nullptr and `error` when the shader cannot be built. Destroy it while the context lives.
  static std::unique_ptr<UiRenderPass> Create(bool gles, std::string& error);
  ~UiRenderPass() override;
  UiRenderPass(const UiRenderPass&) = delete;
  UiRenderPass& operator=(const UiRenderPass&) = delete;

  /// Lays out, batches and draws the interface over the frame drawn so far.
  void Draw(RenderContext& ctx) override;

  /// Whether labels can be drawn (the font was found).
  bool hasFont() const { return glyphs_ != nullptr; }
  /// The layout, triangles and atlas of the last frame drawn.
  const UiLayout& layout() const { return layout_; }
  const UiBatcher& batcher() const { return *batcher_; }
  const UiAtlas& atlas() const { return atlas_; }
  /// Draw calls of the last frame (the pass's share of the frame's).
  int drawCalls() const { return drawCalls_; }

 private:
  UiRenderPass() = default;
  bool Init(bool gles, std::string& error);
  void Upload();

  UiAtlas atlas_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<GlyphCache> glyphs_;
  std::unique_ptr<UiBatcher> batcher_;
  UiLayout layout_;
  unsigned program_ = 0;
  int screenUniform_ = -1;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  std::size_t bufferBytes_ = 0;
  std::vector<unsigned> textures_;  // one per atlas page
  int drawCalls_ = 0;
};

}  // namespace cb
