#pragma once
// A drawing surface for user-interface objects below it. Disabled, it draws
// nothing and takes no pointer input. A root canvas is the layout rect of its
// children: its reference resolution in UI units, centred, scaled to the screen
// by the renderer.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cb {

class Canvas final : public Component {
  CB_COMPONENT(Canvas)
 public:
  /// Higher orders draw on top of lower ones.
  int sortingOrder = 0;

  Vec2 referenceResolution() const { return referenceResolution_; }
  /// Resizes the canvas; the objects anchored in it keep their anchored positions.
  void SetReferenceResolution(Vec2 size);

  /// The nearest canvas on `obj` or above it, or nullptr.
  static Canvas* Of(const GameObject& obj);

 private:
  Vec2 referenceResolution_{1280.f, 720.f};
};

}  // namespace cb
