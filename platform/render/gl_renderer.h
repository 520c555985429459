#pragma once
// The OpenGL renderer: flat-shaded meshes drawn instanced (one call per mesh),
// the sky gradient behind them, then blended meshes. Uses only what OpenGL ES
// 3.0 also has, so the same code runs on phones and in the browser.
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

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> mesh;
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
  };
  struct Programs;

  explicit GlRenderer(Window& window);
  bool Init(std::string& error);
  GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  void FreeDeadMeshes();
  void DrawBatches(const std::vector<MeshBatch>& batches);

  Window& window_;
  std::unique_ptr<Programs> programs_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  unsigned instanceBuffer_ = 0;
  unsigned skyVao_ = 0;
};

}  // namespace cb
