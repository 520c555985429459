/*
 * Turns the live mesh renderers into instance data and batches for instanced drawing. Build and
 * BuildCasters both filter, cull, sort and then call Emit, which fills the instances and merges
 * neighbours into batches. Sorting must come before Emit, as it looks no further back than the
 * last batch. A list holds one result at a time, replaced by the next build.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/game_object.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_renderer.h"

namespace cb {

// 16 + 9 + 4 + 4 + 4 = 37. The renderer relies on the normal matrix being three columns of 12
// bytes.
static_assert(sizeof(InstanceData) == 37 * sizeof(float), "instance data must be tightly packed floats");

void DrawList::Build(const Mat4& viewProjection, const Vec3& eye) {
  opaqueEntries_.clear();
  blendedEntries_.clear();
  culled_ = 0;
  const Frustum frustum(viewProjection);
  for (MeshRenderer* r : MeshRenderer::All()) {
    r->seen_ = false;
    if (!r->drawable()) continue;
    const Mat4 model = r->transform().LocalToWorld();
    const Bounds& b = r->mesh->bounds();
    const Vec3 center{model * Vec4(b.center, 1.f)};
    const glm::mat3 m3{model};
    // Scaled to nothing (a shrink tween's end): nothing to draw, and no normal matrix.
    if (std::abs(glm::determinant(m3)) < 1e-12f) continue;
    // Half sizes of the world-aligned box around the turned one: (1, 1, 1) turned 45 degrees about
    // Y becomes about (1.41, 1, 1.41).
    const Vec3 extents = glm::mat3(glm::abs(m3[0]), glm::abs(m3[1]), glm::abs(m3[2])) * b.extents;
    if (!frustum.Sees(center, extents)) {
      ++culled_;
      continue;
    }
    r->seen_ = true;
    if (r->material.color.a < 1.f) {
      const Vec3 d = center - eye;
      // The squared distance sorts the same as the distance and needs no root.
      blendedEntries_.push_back(Entry{r, model, glm::dot(d, d)});
    } else {
      opaqueEntries_.push_back(Entry{r, model, 0.f});
    }
  }
  std::sort(opaqueEntries_.begin(), opaqueEntries_.end(), ByMeshAndTexture);
  std::sort(blendedEntries_.begin(), blendedEntries_.end(),
            [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
  // Opaque and blended instances share this array, so it is cleared once, before both Emit calls.
  instances_.clear();
  opaque_.clear();
  blended_.clear();
  Emit(opaqueEntries_, opaque_);
  Emit(blendedEntries_, blended_);
}

void DrawList::BuildCasters(const Mat4& viewProjection) {
  opaqueEntries_.clear();
  blendedEntries_.clear();
  culled_ = 0;
  const Frustum frustum(viewProjection);
  for (MeshRenderer* r : MeshRenderer::All()) {
    // Blended renderers cast no shadow, and seen_ stays as the camera's own list left it.
    if (!r->drawable() || !r->material.castsShadow || r->material.color.a < 1.f) continue;
    const Mat4 model = r->transform().LocalToWorld();
    const Bounds& b = r->mesh->bounds();
    const glm::mat3 m3{model};
    if (std::abs(glm::determinant(m3)) < 1e-12f) continue;
    const Vec3 center{model * Vec4(b.center, 1.f)};
    const Vec3 extents = glm::mat3(glm::abs(m3[0]), glm::abs(m3[1]), glm::abs(m3[2])) * b.extents;
    if (frustum.Sees(center, extents)) opaqueEntries_.push_back(Entry{r, model, 0.f});
  }
  std::sort(opaqueEntries_.begin(), opaqueEntries_.end(), ByMeshAndTexture);
  instances_.clear();
  opaque_.clear();
  blended_.clear();
  Emit(opaqueEntries_, opaque_);
}

bool DrawList::ByMeshAndTexture(const Entry& a, const Entry& b) {
  const Material& ma = a.renderer->material;
  const Material& mb = b.renderer->material;
  // Texture is compared before mesh, so renderers sharing a texture stay together. Untextured ones
  // use id 0.
  const std::uint64_t ta = ma.texture ? ma.texture->id() : 0, tb = mb.texture ? mb.texture->id() : 0;
  if (ta != tb) return ta < tb;
  return a.renderer->mesh->id() < b.renderer->mesh->id();
}

void DrawList::Emit(const std::vector<Entry>& entries, std::vector<MeshBatch>& out) {
  for (const Entry& e : entries) {
    const auto index = static_cast<std::uint32_t>(instances_.size());
    const Material& m = e.renderer->material;
    // The inverse transpose keeps normals square to the surface under uneven scale. It needs the
    // non-zero determinant checked while gathering.
    InstanceData d{e.model, glm::inverseTranspose(glm::mat3(e.model)), m.color,
                   Vec4{m.emission.r, m.emission.g, m.emission.b, m.specular},
                   Vec4{m.tiling.x, m.tiling.y, m.mapping == TextureMapping::World ? 1.f : 0.f, 0.f}};
    instances_.push_back(d);
    // Meshes A, A, B, A of one texture give three batches, with first 0, 2, 3 and count 2, 1, 1.
    if (!out.empty() && out.back().mesh == e.renderer->mesh && out.back().texture == m.texture) {
      ++out.back().count;
    } else {
      out.push_back(MeshBatch{e.renderer->mesh, m.texture, index, 1});
    }
  }
}

void DrawList::Clear() {
  for (MeshRenderer* r : MeshRenderer::All()) r->seen_ = false;
  opaqueEntries_.clear();
  blendedEntries_.clear();
  instances_.clear();
  opaque_.clear();
  blended_.clear();
  culled_ = 0;
}

}  // namespace cb
