#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/game_object.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_renderer.h"

namespace cb {

static_assert(sizeof(InstanceData) == 29 * sizeof(float), "instance data must be tightly packed floats");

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
    const Vec3 extents = glm::mat3(glm::abs(m3[0]), glm::abs(m3[1]), glm::abs(m3[2])) * b.extents;
    if (!frustum.Sees(center, extents)) {
      ++culled_;
      continue;
    }
    r->seen_ = true;
    if (r->material.color.a < 1.f) {
      const Vec3 d = center - eye;
      blendedEntries_.push_back(Entry{r, model, glm::dot(d, d)});
    } else {
      opaqueEntries_.push_back(Entry{r, model, 0.f});
    }
  }
  std::sort(opaqueEntries_.begin(), opaqueEntries_.end(),
            [](const Entry& a, const Entry& b) { return a.renderer->mesh->id() < b.renderer->mesh->id(); });
  std::sort(blendedEntries_.begin(), blendedEntries_.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
  instances_.clear();
  opaque_.clear();
  blended_.clear();
  Emit(opaqueEntries_, opaque_);
  Emit(blendedEntries_, blended_);
}

void DrawList::Emit(const std::vector<Entry>& entries, std::vector<MeshBatch>& out) {
  for (const Entry& e : entries) {
    const auto index = static_cast<std::uint32_t>(instances_.size());
    instances_.push_back(InstanceData{e.model, glm::inverseTranspose(glm::mat3(e.model)), e.renderer->material.color});
    if (!out.empty() && out.back().mesh == e.renderer->mesh) {
      ++out.back().count;
    } else {
      out.push_back(MeshBatch{e.renderer->mesh, index, 1});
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
