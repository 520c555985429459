#pragma once
// The drawing backend behind the render system: OpenGL with a window, or the
// null renderer for headless runs.
#include "platform/render/draw_list.h"
#include "platform/render/bitmap.h"
#include "platform/render/render_types.h"

namespace cb {

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// False for the null renderer: the render system then skips every per-frame step.
  virtual bool drawsFrames() const = 0;
  /// The size of the surface drawn on, in pixels (high-DPI aware); 0 x 0 when there is none.
  virtual PixelSize drawableSize() const = 0;
  /// Clears the frame and draws the sky and the list's meshes as seen through `view`.
  virtual void DrawWorld(const FrameView& view, const DrawList& list) = 0;
  /// Shows the frame drawn since the last Present.
  virtual void Present() = 0;
  /// Reads back the frame drawn so far (call before Present); false when there is none.
  virtual bool ReadPixels(Bitmap& out) = 0;

  /// Counts of the frame being drawn; passes over the world add their own draw calls.
  FrameStats& stats() { return stats_; }
  const FrameStats& stats() const { return stats_; }

 private:
  FrameStats stats_;
};

}  // namespace cb
