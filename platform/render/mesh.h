#pragma once
// A triangle mesh built in code: flat-shaded (each face has its own vertices
// and normal) with a colour per vertex that the renderer's material tints, and
// texture coordinates for a material's texture.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace cb {

struct Vertex {
  Vec3 position{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
  Vec3 color{1.f};
  Vec2 uv{0.f};  // where a material's texture lands (each flat face of a box spans 0..1)
};

/// An axis-aligned box: centre and half sizes.
struct Bounds {
  Vec3 center{0.f};
  Vec3 extents{0.f};
};

/// Immutable once built; shared between renderers through std::shared_ptr<const Mesh>,
/// which is what lets the renderer draw every user of one mesh in a single call.
class Mesh {
 public:
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  /// The box around every vertex, in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }
  /// Unique for the process (never reused, unlike an address).
  std::uint64_t id() const { return id_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t id_;
};

}  // namespace cb
