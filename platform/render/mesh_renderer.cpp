#include "platform/render/mesh_renderer.h"

#include "platform/core/class_builder.h"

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
  all[slot_]->slot_ = slot_;
  all.pop_back();
}

bool MeshRenderer::drawable() const { return visible && mesh && isActiveAndEnabled(); }

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

}  // namespace cb
