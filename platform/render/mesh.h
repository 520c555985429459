#pragma once
// A triangle mesh built in code: flat-shaded (each face has its own vertices
// and normal) with a colour per vertex that the renderer's material tints, and
// texture coordinates for a material's texture.
// A mesh may be given as a maker instead of its triangles: it is made once, the
// first time anything reads it (the renderer's upload, a bounds check), so a
// headless run, or a course never shown, does not pay for its geometry.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/made_once.h"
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
  /// `make` fills the vertices and indices when the mesh is first read.
  using Maker = std::function<void(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices)>;
  explicit Mesh(Maker make);
  /// A mesh whose triangles are those of the mesh `build` returns (none for none), built when
  /// the mesh is first read: for geometry put together with a MeshBuilder.
  static std::shared_ptr<const Mesh> Later(std::function<std::shared_ptr<const Mesh>()> build);

  const std::vector<Vertex>& vertices() const { return Made().vertices_; }
  const std::vector<std::uint32_t>& indices() const { return Made().indices_; }
  std::size_t triangleCount() const { return indices().size() / 3; }
  /// The box around every vertex, in the mesh's own space.
  const Bounds& bounds() const { return Made().bounds_; }
  /// Unique for the process (never reused, unlike an address).
  std::uint64_t id() const { return id_; }
  /// Whether the triangles exist yet (false until a mesh given as a maker is first read).
  bool made() const { return making_.done(); }

 private:
  const Mesh& Made() const;
  void Measure() const;  // bounds_ from the vertices

  mutable std::vector<Vertex> vertices_;
  mutable std::vector<std::uint32_t> indices_;
  mutable Bounds bounds_;
  std::uint64_t id_;
  MadeOnce making_;  // last: it may fill the members above
};

}  // namespace cb
