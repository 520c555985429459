#pragma once
// Plain values passed between the render system and the renderer backends.
#include <cstddef>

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
  int instances = 0;  // mesh renderers drawn
  int triangles = 0;
  int culled = 0;                // mesh renderers outside the camera's view
  int shadowDrawCalls = 0;       // of drawCalls, those of the sun's shadow pass
  std::size_t textureBytes = 0;  // on the GPU now: the world's textures with their mip levels
};

/// How the renderer draws the world (see RenderSettings::graphics).
struct FrameQuality {
  bool shadows = true;
  int msaaSamples = 4;      // asked for; fewer where the context offers fewer
  float renderScale = 1.f;  // of the drawable's size, for the world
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
  float fogStart = 80.f;  // metres from the eye where the world starts to fade into the sky
  float fogEnd = 320.f;   // and where it is gone
  FrameQuality quality;
};

}  // namespace cb
