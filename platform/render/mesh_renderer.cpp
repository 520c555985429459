/*
 * Keeps a list of the live renderers and works out whether one is in view. Constructors add the
 * object to Registry() and the destructor takes it out; slot_ holds its index there, so removal
 * needs no search. IsSeenByAnyCamera turns the mesh's box into a world box and tests it against
 * the cameras in use.
 */
#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"

namespace cb {

namespace {
std::vector<MeshRenderer*>& Registry() {
  static std::vector<MeshRenderer*> all;
  return all;
}
}  // namespace

CB_DEFINE_CLASS(MeshRenderer, Component)
void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& c) {
  c.op("SetVisible", &MeshRenderer::SetVisible)
      .field("visible", &MeshRenderer::visible)
      .property("isVisible", [](const MeshRenderer& r) { return r.isVisible(); })
      .property("isSeenByAnyCamera", [](const MeshRenderer& r) { return r.IsSeenByAnyCamera(); })
      .property("color", [](const MeshRenderer& r) { return r.material.color; });
}

MeshRenderer::MeshRenderer() {
  slot_ = Registry().size();
  Registry().push_back(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, const Color& color) : MeshRenderer() {
  mesh = std::move(m);
  material.color = color;
}

MeshRenderer::~MeshRenderer() {
  auto& all = Registry();
  // Swap-remove: the last renderer takes this one's slot.
  all[slot_] = all.back();
  // With four renderers, removing slot 1 moves the one from slot 3 there and sets its slot_ to 1.
  // If the last one is removed, both assignments change nothing.
  all[slot_]->slot_ = slot_;
  all.pop_back();
}

bool MeshRenderer::drawable() const { return visible && mesh && isActiveAndEnabled(); }

bool MeshRenderer::IsSeenByAnyCamera() const {
  if (!drawable()) return false;
  const Mat4 model = transform().LocalToWorld();
  const glm::mat3 m3{model};
  if (std::abs(glm::determinant(m3)) < 1e-12f) return false;  // scaled to nothing
  // Reading the bounds builds a mesh given as a maker, so the cheaper tests come first.
  const Bounds& b = mesh->bounds();
  const Vec3 center{model * Vec4(b.center, 1.f)};
  // Absolute matrix columns give the half sizes of the upright box around the turned one: a unit
  // cube turned 45 degrees about Y grows from 0.5 to about 0.707 in X and Z.
  const Vec3 extents = glm::mat3(glm::abs(m3[0]), glm::abs(m3[1]), glm::abs(m3[2])) * b.extents;
  for (const Camera* cam : Camera::All()) {
    if (!cam->isActiveAndEnabled()) continue;
    if (Frustum(cam->projectionMatrix() * cam->viewMatrix()).Sees(center, extents)) return true;
  }
  return false;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

}  // namespace cb
