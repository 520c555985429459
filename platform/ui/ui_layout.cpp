/*
 * Turns the tree of interface objects into a flat list of nodes in drawing order. Build picks and
 * sorts the root canvases, adds a node for each, and sends Visit down through the children. Visit
 * takes the parent's Frame (sizes, matrix, alpha, clip), works out the object's own, and hands
 * that on, so a node depends only on what lies above it. Contains and ScreenRect then use the
 * stored matrix to go between pixels and rect coordinates.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"

namespace cb {

namespace {
glm::mat3 Translate(Vec2 t) {
  glm::mat3 m{1.f};
  // glm matrices are indexed by column, so the third column holds the shift.
  m[2] = glm::vec3(t, 1.f);
  return m;
}

// The transform's rotation and scale, seen from the front of the screen.
glm::mat3 TurnAndScale(const Transform& t) {
  // The axes are turned in 3D and their depth dropped, so a turn of 60 degrees about y shows a
  // rect at half its width.
  const Vec3 ax = t.localRotation() * Vec3{t.localScale().x, 0.f, 0.f};
  const Vec3 ay = t.localRotation() * Vec3{0.f, t.localScale().y, 0.f};
  glm::mat3 m{1.f};
  m[0] = glm::vec3(ax.x, ax.y, 0.f);
  m[1] = glm::vec3(ay.x, ay.y, 0.f);
  return m;
}

bool UnderCanvas(const GameObject& obj) {
  // The enabled flag is not looked at: a canvas below a disabled one is still no root.
  for (const Transform* p = obj.transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return true;
  return false;
}
UiRect Intersect(const UiRect& a, const UiRect& b) {
  const Vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  // Rects that do not meet give size 0 instead of a negative one.
  return UiRect{lo, glm::max(hi - lo, Vec2{0.f})};
}
}  // namespace

float UiLayout::CanvasScale(Vec2 screen, Vec2 reference) {
  if (reference.x <= 0.f || reference.y <= 0.f) return 0.f;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

void UiLayout::Build(Vec2 screen) {
  // Cleared before the early return, so a build without an engine leaves an empty layout and not
  // the last one.
  nodes_.clear();
  canvases_.clear();
  screen_ = screen;
  if (!Engine::Exists() || screen.x <= 0.f || screen.y <= 0.f) return;

  std::vector<Canvas*> roots;
  for (Canvas* c : Engine::Get().FindObjectsOfType<Canvas>())
    if (c->enabled() && !UnderCanvas(c->gameObject())) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  for (Canvas* c : roots) {
    GameObject& obj = c->gameObject();
    const Vec2 reference = c->referenceResolution();
    if (reference.x <= 0.f || reference.y <= 0.f) continue;
    const int index = static_cast<int>(canvases_.size());
    const float scale = CanvasScale(screen, reference);
    canvases_.push_back(UiCanvas{c, scale});

    RectTransform* rt = obj.GetComponent<RectTransform>();
    // With a 1280 x 720 reference on a 1600 x 720 screen the scale is 1 and the canvas is 1600
    // units wide.
    const Vec2 size = screen / scale;
    const Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f};
    UiNode node;
    node.object = &obj;
    node.rectTransform = rt;
    node.toScreen = glm::mat3{glm::vec3{scale, 0.f, 0.f}, glm::vec3{0.f, scale, 0.f}, glm::vec3{0.f, 0.f, 1.f}} *
                    Translate(pivot * size);
    node.rect = UiRect{-pivot * size, size};
    node.alpha = CanvasGroup::EffectiveAlpha(obj);
    node.receivesPointer = CanvasGroup::ReceivesPointer(obj);
    node.canvas = index;
    nodes_.push_back(node);

    Frame f;
    f.modelSize = reference;
    f.actualSize = size;
    f.pivot = pivot;
    f.toScreen = node.toScreen;
    f.alpha = node.alpha;
    f.receivesPointer = node.receivesPointer;
    for (Transform* child : obj.transform().children()) Visit(child->gameObject(), f, index);
  }
}

void UiLayout::Visit(GameObject& obj, const Frame& parent, int canvas) {
  // Children are reached only through this call, so returning here leaves out the whole branch.
  if (!obj.activeSelf()) return;
  Canvas* nested = obj.GetComponent<Canvas>();
  if (nested && !nested->enabled()) return;

  Frame f;
  f.alpha = parent.alpha;
  f.receivesPointer = parent.receivesPointer;
  for (const auto& c : obj.components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
      // Groups multiply: 0.5 inside 0.5 draws at 0.25. Pointer input, once turned off, stays off
      // for everything below.
      f.alpha *= g->alpha;
      if (!g->blocksRaycasts) f.receivesPointer = false;
    }

  const Transform& t = obj.transform();
  UiNode node;
  node.object = &obj;
  node.canvas = canvas;
  Vec2 position{t.localPosition().x, t.localPosition().y};
  if (RectTransform* rt = obj.GetComponent<RectTransform>()) {
    // The anchored position is read against the reference layout, then placed on this screen.
    const Vec2 aMin = rt->anchorMin(), aMax = rt->anchorMax(), pivot = rt->pivot(), delta = rt->sizeDelta();
    auto anchorReference = [&](Vec2 parentSize) {
      const Vec2 parentMin = -parent.pivot * parentSize;
      const Vec2 lo = parentMin + aMin * parentSize, hi = parentMin + aMax * parentSize;
      return lo + (hi - lo) * pivot;
    };
    // Keeps the distance to the anchor. With centred pivots and a parent 1280 wide in the
    // reference but 1600 here, a right-edge anchor moves from 640 to 800, so x = 600 becomes 760,
    // still 40 short of the edge.
    position = anchorReference(parent.actualSize) + (position - anchorReference(parent.modelSize));
    const Vec2 size = parent.actualSize * (aMax - aMin) + delta;
    node.rectTransform = rt;
    node.rect = UiRect{-pivot * size, size};
    f.modelSize = parent.modelSize * (aMax - aMin) + delta;
    f.actualSize = size;
    f.pivot = pivot;
  } else if (nested) {
    // With neither a rect nor a canvas both sizes stay 0, and the children's anchors all fall on
    // this object's origin.
    f.modelSize = f.actualSize = nested->referenceResolution();
  }
  // Read from right to left: turn and scale about the pivot, move into place, then apply the
  // parent.
  node.toScreen = parent.toScreen * Translate(position) * TurnAndScale(t);
  node.alpha = f.alpha;
  node.receivesPointer = f.receivesPointer;
  node.clipped = f.clipped = parent.clipped;
  node.clip = f.clip = parent.clip;
  if (const ScrollRect* s = obj.GetComponent<ScrollRect>(); s && s->enabled() && node.rectTransform) {
    // The area itself draws whole; what lies below it is cut to it.
    const UiRect own = ScreenRect(node);
    // Nested areas only narrow the clip. It goes into the frame and not the node, and a turned
    // area clips to the upright box around it.
    f.clip = f.clipped ? Intersect(f.clip, own) : own;
    f.clipped = true;
  }
  f.toScreen = node.toScreen;
  nodes_.push_back(node);
  for (Transform* child : t.children()) Visit(child->gameObject(), f, canvas);
}

const UiNode* UiLayout::Find(const GameObject& obj) const {
  for (const UiNode& n : nodes_)
    if (n.object == &obj) return &n;
  return nullptr;
}

bool UiLayout::Contains(const UiNode& node, Vec2 point) {
  const glm::mat3& m = node.toScreen;
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  // A rect scaled to nothing has no inverse, and the division below would fail.
  if (std::abs(det) < 1e-9f) return false;
  const Vec2 d = point - Vec2{m[2][0], m[2][1]};
  // Undoes the matrix by hand: at scale 2 with the pivot at (100, 50), the point (110, 60) becomes
  // (5, 5).
  const Vec2 local{(d.x * m[1][1] - d.y * m[1][0]) / det, (d.y * m[0][0] - d.x * m[0][1]) / det};
  return node.rect.Contains(local);
}

UiRect UiLayout::ScreenRect(const UiNode& node) {
  const UiRect& r = node.rect;
  const Vec2 corners[4] = {ToScreen(node, r.min), ToScreen(node, {r.max().x, r.min.y}), ToScreen(node, r.max()),
                           ToScreen(node, {r.min.x, r.max().y})};
  Vec2 lo = corners[0], hi = corners[0];
  // All four corners count, since a turned rect may reach furthest with any of them.
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return UiRect{lo, hi - lo};
}

}  // namespace cb
