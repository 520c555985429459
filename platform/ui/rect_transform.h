#pragma once
// The layout rectangle of a user-interface object, anchored in its parent's.
//
// The object's Transform stays the authority on where it is: its local x and y
// are the pivot's offset from the parent's pivot, so moving the transform (a
// tween, a drag) moves the rect, and anchoredPosition is read through it:
//
//   localPosition.xy = anchor reference + anchoredPosition
//
// where the anchor reference is the pivot's place between the two anchor
// points in the parent rect. The rect's size is the parent's size times the
// anchor span, plus sizeDelta. As in the editors the scenes are modelled on,
// changing anchors or the pivot keeps anchoredPosition (the rect moves), and
// resizing a rect keeps its children's anchored positions (they follow).
//
// The parent rect is the parent's RectTransform, else the parent's Canvas (its
// reference resolution, centred); a root object with a Canvas is that size.
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cb {

/// An axis-aligned rectangle: its lower-left corner and its size.
struct UiRect {
  Vec2 min{0.f};
  Vec2 size{0.f};
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform final : public Component {
  CB_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  /// Moves the lower-left anchor (0..1 of the parent rect), keeping anchoredPosition.
  void SetAnchorMin(Vec2 a);
  /// Moves the upper-right anchor, keeping anchoredPosition.
  void SetAnchorMax(Vec2 a);
  /// Sets both anchors at once, keeping anchoredPosition.
  void SetAnchors(Vec2 min, Vec2 max);

  Vec2 pivot() const { return pivot_; }
  /// Moves the pivot (0..1 of this rect), keeping anchoredPosition.
  void SetPivot(Vec2 p);

  Vec2 sizeDelta() const { return sizeDelta_; }
  /// Resizes: the size beyond the anchor span. Children keep their anchored positions.
  void SetSizeDelta(Vec2 d);

  /// The pivot's offset from its anchor reference, read through the transform.
  Vec2 anchoredPosition() const;
  /// Places the pivot at the anchor reference plus `p` (writes the transform's local x and y).
  void SetAnchoredPosition(Vec2 p);

  /// The rect's width and height.
  Vec2 size() const;
  /// The rect in its own local coordinates (the pivot at the origin).
  UiRect rect() const;

  /// Runs `change` (which resizes or re-anchors `obj`) so that every RectTransform
  /// below `obj` keeps its anchored position.
  template <class F>
  static void KeepChildrenAnchored(GameObject& obj, F&& change);

 private:
  struct Frame {
    Vec2 size{0.f};
    Vec2 pivot{0.5f};
    bool present = false;
  };
  Frame ParentFrame() const;
  Vec2 AnchorReference() const;
  static void CollectAnchored(GameObject& obj, std::vector<std::pair<RectTransform*, Vec2>>& out);

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100.f, 100.f};
};

template <class F>
void RectTransform::KeepChildrenAnchored(GameObject& obj, F&& change) {
  std::vector<std::pair<RectTransform*, Vec2>> kept;
  CollectAnchored(obj, kept);
  change();
  for (auto& [rt, pos] : kept) rt->SetAnchoredPosition(pos);  // parents first
}

}  // namespace cb
