/*
 * Holds triangle data and the box around it, either handed over complete or produced on first
 * read. A mesh given a maker keeps it in making_; vertices(), indices() and bounds() go through
 * Made(), which runs it before handing anything out. Both ways end in Measure(), so the box fits
 * the vertices however they came.
 */
#include "platform/render/mesh.h"

#include <atomic>

namespace cb {

namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(g_nextMeshId++) {
  Measure();
}

Mesh::Mesh(Maker make)
    : id_(g_nextMeshId++), making_([this, make = std::move(make)] {
        make(vertices_, indices_);
        Measure();
      }) {}

std::shared_ptr<const Mesh> Mesh::Later(std::function<std::shared_ptr<const Mesh>()> build) {
  return std::make_shared<const Mesh>(
      Maker([build = std::move(build)](std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
        if (const std::shared_ptr<const Mesh> made = build()) {
          vertices = made->vertices();
          indices = made->indices();
        }
      }));
}

const Mesh& Mesh::Made() const {
  making_.Ensure();
  return *this;
}

void Mesh::Measure() const {
  // With no vertices the box keeps its default: zero size at the origin.
  if (vertices_.empty()) return;
  Vec3 lo = vertices_[0].position, hi = lo;
  for (const Vertex& v : vertices_) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace cb
