#pragma once
// A drawing step over the world (the user interface, debug overlays): the
// render system runs its passes after the world, in order, every drawn frame.
#include "platform/render/render_types.h"

namespace cb {

class Renderer;

struct RenderContext {
  Renderer& renderer;
  PixelSize size;         // drawable, in pixels
  const FrameView& view;  // the world's camera and light of this frame
};

class RenderPass {
 public:
  virtual ~RenderPass() = default;
  /// Draws over the world of this frame; add draw calls to ctx.renderer.stats().
  virtual void Draw(RenderContext& ctx) = 0;
};

}  // namespace cb
