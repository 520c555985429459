#pragma once
// The OpenGL renderer. A frame of the world, in order:
//   1. the sun's shadow map: the shadow casters near the camera, depth only, from the sun;
//   2. the world into an offscreen target (multisampled on high quality, smaller on low):
//      opaque meshes, the sky behind them, then blended meshes. The world shader lights
//      in linear colour (sun with filtered shadows, sky and ground ambient, a highlight,
//      light of its own), tone-maps, encodes sRGB, and fades into the sky with distance;
//   3. the target resolved and drawn over the whole window, where the passes (the user
//      interface) then draw.
// Every step is instanced: one draw call per mesh and texture. Uses only what OpenGL ES
// 3.0 also has (no float targets), so the same code runs on phones and in the browser.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/renderer.h"

namespace cb {

class Window;

class GlRenderer final : public Renderer {
 public:
  /// Builds the shaders on the window's context (current on this thread); nullptr and `error` when it cannot.
  /// The window must outlive the renderer.
  static std::unique_ptr<GlRenderer> Create(Window& window, std::string& error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool drawsFrames() const override { return true; }
  PixelSize drawableSize() const override;
  void DrawWorld(const FrameView& view, const DrawList& list) override;
  void Present() override;
  bool ReadPixels(Bitmap& out) override;

  /// Meshes with buffers on the GPU (those of meshes no longer alive are freed each frame).
  std::size_t uploadedMeshCount() const { return meshes_.size(); }
  /// Samples per pixel of the last frame's world (1: no multisampling).
  int samples() const { return target_.samples; }
  /// Edge of the sun's shadow map in texels (0 while shadows are off).
  int shadowMapSize() const { return shadowsOn_ ? kShadowMapSize : 0; }

 private:
  static constexpr int kShadowMapSize = 2048;
  struct GpuMesh {
    std::weak_ptr<const Mesh> mesh;
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
  };
  struct GpuTexture {
    std::weak_ptr<const Texture> texture;
    unsigned name = 0;
    std::size_t bytes = 0;
  };
  // Where the world is drawn before it goes to the window.
  struct Target {
    int width = 0, height = 0, samples = 0;
    unsigned framebuffer = 0, colour = 0, depth = 0;      // renderbuffers when multisampled, else colour is a texture
    unsigned resolveFramebuffer = 0, resolveTexture = 0;  // multisampled only
  };
  struct Programs;

  explicit GlRenderer(Window& window);
  bool Init(std::string& error);
  GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  unsigned TextureName(const std::shared_ptr<const Texture>& texture);
  void FreeDeadResources();
  void EnsureTarget(int width, int height, int samples);
  void ReleaseTarget();
  bool EnsureShadowMap();
  Mat4 FitShadow(const FrameView& view) const;
  void DrawShadowMap(const Mat4& lightViewProjection);
  void DrawBatches(const std::vector<MeshBatch>& batches, bool textured, bool shadow);

  Window& window_;
  std::unique_ptr<Programs> programs_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  std::size_t textureBytes_ = 0;
  unsigned whiteTexture_ = 0;
  unsigned instanceBuffer_ = 0;
  unsigned screenVao_ = 0;
  Target target_;
  int maxSamples_ = 1;
  unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0;
  bool shadowsOn_ = false;
  DrawList casters_;
};

}  // namespace cb
