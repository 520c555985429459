/*
 * Describes the canvas to the class system and ties a change of resolution to the layout of its
 * children.
 */
#include "platform/ui/canvas.h"

#include "platform/core/class_builder.h"
#include "platform/ui/rect_transform.h"

namespace cb {

CB_DEFINE_CLASS(Canvas, Component)
void Canvas::Describe(ClassBuilder<Canvas>& c) {
  c.field("sortingOrder", &Canvas::sortingOrder).property("referenceResolution", [](const Canvas& self) {
    return self.referenceResolution();
  });
}

void Canvas::SetReferenceResolution(Vec2 size) {
  // The assignment runs inside KeepChildrenAnchored; setting the member directly would skip its
  // handling of the children.
  RectTransform::KeepChildrenAnchored(gameObject(), [&] { referenceResolution_ = size; });
}

Canvas* Canvas::Of(const GameObject& obj) { return obj.GetComponentInParent<Canvas>(); }

}  // namespace cb
