/*
 * Works out an interface rect from its anchors, pivot and size delta, anew at each call.
 * ParentFrame supplies the parent's size and pivot for size and AnchorReference, while the
 * position lives only in the transform. Changes to the geometry therefore run inside
 * KeepChildrenAnchored, which rewrites the transforms of the rects below.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/class_builder.h"
#include "platform/ui/canvas.h"

namespace cb {

CB_DEFINE_CLASS(RectTransform, Component)
void RectTransform::Describe(ClassBuilder<RectTransform>& c) {
  c.property("anchorMin", [](const RectTransform& r) { return r.anchorMin(); })
      .property("anchorMax", [](const RectTransform& r) { return r.anchorMax(); })
      .property("pivot", [](const RectTransform& r) { return r.pivot(); })
      .property("sizeDelta", [](const RectTransform& r) { return r.sizeDelta(); })
      .property("anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); })
      .property("size", [](const RectTransform& r) { return r.size(); });
}

RectTransform::Frame RectTransform::ParentFrame() const {
  Frame f;
  const Transform* p = transform().parent();
  // Without a parent the frame has zero size and present stays false, so size() falls back to a
  // canvas or the bare size delta.
  if (!p) return f;
  if (auto* rt = p->gameObject().GetComponent<RectTransform>()) {
    f.size = rt->size();
    f.pivot = rt->pivot();
    f.present = true;
  } else if (auto* canvas = p->gameObject().GetComponent<Canvas>()) {
    f.size = canvas->referenceResolution();
    f.present = true;
  }
  return f;
}

Vec2 RectTransform::size() const {
  const Frame f = ParentFrame();
  if (!f.present)
    if (auto* canvas = gameObject().GetComponent<Canvas>()) return canvas->referenceResolution();
  // For a parent 800 wide, anchors at 0.25 and 0.75 and a delta of 20, the width is 400 + 20 =
  // 420.
  return f.size * (anchorMax_ - anchorMin_) + sizeDelta_;
}

UiRect RectTransform::rect() const {
  const Vec2 s = size();
  return UiRect{-pivot_ * s, s};
}

Vec2 RectTransform::AnchorReference() const {
  const Frame f = ParentFrame();
  // Measured from the parent's pivot: a 200 wide parent with pivot 0.5 starts at -100. Anchors 0
  // and 1 with an own pivot of 0.25 then give the reference -50.
  const Vec2 parentMin = -f.pivot * f.size;
  const Vec2 lo = parentMin + anchorMin_ * f.size;
  const Vec2 hi = parentMin + anchorMax_ * f.size;
  return lo + (hi - lo) * pivot_;
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec3& p = transform().localPosition();
  return Vec2(p.x, p.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  const Vec2 at = AnchorReference() + p;
  transform().SetLocalPosition({at.x, at.y, transform().localPosition().z});
}

// Lists a parent before its children and also descends through objects that have no RectTransform.
void RectTransform::CollectAnchored(GameObject& obj, std::vector<std::pair<RectTransform*, Vec2>>& out) {
  for (Transform* child : obj.transform().children()) {
    GameObject& g = child->gameObject();
    if (auto* rt = g.GetComponent<RectTransform>()) out.emplace_back(rt, rt->anchoredPosition());
    CollectAnchored(g, out);
  }
}

void RectTransform::SetAnchorMin(Vec2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  KeepChildrenAnchored(gameObject(), [&] {
    // Must be read before the anchors change, because it is derived from them.
    const Vec2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(kept);
  });
}

void RectTransform::SetPivot(Vec2 p) {
  KeepChildrenAnchored(gameObject(), [&] {
    const Vec2 kept = anchoredPosition();
    pivot_ = p;
    SetAnchoredPosition(kept);
  });
}

void RectTransform::SetSizeDelta(Vec2 d) {
  // The rect's own transform needs no rewrite, as its anchor reference does not depend on the size
  // delta.
  KeepChildrenAnchored(gameObject(), [&] { sizeDelta_ = d; });
}

}  // namespace cb
