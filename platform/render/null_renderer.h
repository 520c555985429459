#pragma once
// The renderer of headless runs: draws nothing and costs nothing.
#include "platform/render/renderer.h"

namespace cb {

class NullRenderer final : public Renderer {
 public:
  bool drawsFrames() const override { return false; }
  PixelSize drawableSize() const override { return {}; }
  void DrawWorld(const FrameView&, const DrawList&) override {}
  void Present() override {}
  bool ReadPixels(Bitmap&) override { return false; }
};

}  // namespace cb
