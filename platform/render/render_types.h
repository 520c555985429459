#pragma once
// Plain values passed between the render system and the renderer backends.
#include "platform/core/math.h"
#include "platform/render/sky_material.h"

namespace cb {

struct PixelSize {
  int width = 0;
  int height = 0;
};

/// What one frame cost the GPU interface (the passes over the world included).
struct FrameStats {
  int drawCalls = 0;
  int instances = 0;   // mesh renderers drawn
  int triangles = 0;
  int culled = 0;      // mesh renderers outside the camera's view
};

/// The camera and lighting of one frame.
struct FrameView {
  bool hasCamera = false;
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Vec3 eye{0.f};
  bool drawSky = true;  // else clear to clearColor
  Color clearColor{0.f, 0.f, 0.f, 1.f};
  SkyMaterial sky;
  Vec3 lightDirection{0.f, -1.f, 0.f};
  Color lightColor{1.f};
  Color ambientLight{0.5f};
};

}  // namespace cb
