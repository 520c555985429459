#pragma once
// A scroll area: its rect is the viewport, `content` (a child rect) the list
// that moves in it. A drag of a finger or the mouse moves the content with the
// pointer; let go, it carries on with the speed it had and slows down, and it
// stops at the content's ends. Only a drag moves it: a position the game sets
// stays as set until the player drags. Everything below the viewport is
// clipped to it when drawn, and a press outside it does not reach the content.
//
// A press that lands on a button in the content still scrolls: once the pointer
// has moved kDragThreshold pixels, the pointer system hands the drag to the
// scroll area and the button is not clicked.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace cb {

class ScrollRect : public Component {
  CB_COMPONENT(ScrollRect)
 public:
  /// Pixels a press must travel before it becomes a drag of the list.
  static constexpr float kDragThreshold = 12.f;

  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  /// Share of the speed left after one second of coasting.
  float decelerationRate = 0.135f;

  /// The drag hooks: the pointer's movement comes from the pointer system's event (or,
  /// outside it, from the input of this frame), in pixels.
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void Update() override;

  /// Moves the content by `units` (UI units of the reference layout), kept within its ends,
  /// as a drag of that length would; the speed it leaves is that of a drag over `seconds`.
  void DragBy(Vec2 units, float seconds);
  /// Starts and ends a drag (a press and a release on the area).
  void BeginDrag();
  void EndDrag();

  bool dragging() const { return dragging_; }
  /// UI units a second the content coasts at (0 at rest).
  Vec2 velocity() const { return velocity_; }
  /// How far the content may still move along each axis: the offset that brings `child` (a rect
  /// below the content) whole into the viewport, in UI units; 0 when it already is.
  Vec2 OffsetToShow(const RectTransform& child) const;

 private:
  Vec2 Clamped(Vec2 anchoredPosition) const;
  Vec2 Mask() const { return Vec2{horizontal ? 1.f : 0.f, vertical ? 1.f : 0.f}; }

  bool dragging_ = false;
  Vec2 velocity_{0.f};
};

}  // namespace cb
