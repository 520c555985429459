#pragma once
// Draws a mesh at its object's transform with a colour material.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace cb {

class MeshRenderer final : public Component {
  CB_COMPONENT(MeshRenderer)

 public:
  MeshRenderer();
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, const Color& color = Color{1.f});
  ~MeshRenderer() override;
  MeshRenderer(const MeshRenderer&) = delete;
  MeshRenderer& operator=(const MeshRenderer&) = delete;

  std::shared_ptr<const Mesh> mesh;
  Material material;
  /// Drawn only while visible, enabled and on an active object.
  bool visible = true;

  void SetVisible(bool on) { visible = on; }
  /// Whether the main camera saw it in the last drawn frame (always false with the null renderer).
  bool isVisible() const { return seen_; }
  /// Whether it would be drawn at all: visible, enabled, active and with a mesh.
  bool drawable() const;
  /// Whether some enabled camera on an active object has it in view now: a drawable
  /// renderer whose world bounds meet that camera's frustum (with the camera's own
  /// aspect, which the render system keeps at the drawable's). It asks no renderer,
  /// so headless runs answer as a window would; with no camera nothing is seen.
  bool IsSeenByAnyCamera() const;

  /// Every live mesh renderer, in no particular order.
  static const std::vector<MeshRenderer*>& All();

 private:
  friend class DrawList;
  bool seen_ = false;
  std::size_t slot_ = 0;  // place in All()
};

}  // namespace cb
