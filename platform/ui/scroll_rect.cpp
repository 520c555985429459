/*
 * Moves a content rect inside its viewport by dragging and lets it glide on after release.
 * OnMouseDrag converts the pointer's movement to canvas units for DragBy, which also builds up a
 * velocity; Update spends that velocity once dragging_ is false. Both send the new position
 * through Clamped, which keeps the content within its limits. OffsetToShow moves nothing and
 * leaves its result for the caller to apply.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_system.h"
#include "platform/ui/ui_layout.h"

namespace cb {

CB_DEFINE_CLASS(ScrollRect, Component)
void ScrollRect::Describe(ClassBuilder<ScrollRect>& c) {
  c.field("content", &ScrollRect::content)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .op("OnMouseDown", &ScrollRect::OnMouseDown)
      .op("OnMouseDrag", &ScrollRect::OnMouseDrag)
      .op("OnMouseUp", &ScrollRect::OnMouseUp);
}

namespace {
// The pointer's movement this frame in UI units of the canvas the area is drawn on.
Vec2 PointerMovement(const GameObject& obj) {
  Vec2 pixels{0.f}, screen{1280.f, 720.f};
  // Inside a hook the event's own delta is used, so with several fingers down the area follows the
  // one that holds it.
  if (const PointerEvent* e = PointerSystem::currentEvent()) {
    pixels = e->delta;
    screen = e->screenSize;
  } else {
    pixels = Input::pointerDelta();
    if (const InputSystem* in = InputSystem::Current()) screen = in->frame().screenSize;
  }
  Vec2 reference{1280.f, 720.f};
  // The loop does not stop at the first canvas, so the outermost one sets the reference.
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) reference = c->referenceResolution();
  // At a scale of 2, a movement of 10 pixels becomes 5 units.
  const float scale = UiLayout::CanvasScale(screen, reference);
  return scale > 0.f ? pixels / scale : Vec2{0.f};
}
}  // namespace

void ScrollRect::BeginDrag() {
  dragging_ = true;
  // Clearing the velocity makes a press stop a list that is still gliding.
  velocity_ = Vec2{0.f};
}

void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::OnMouseDown() { BeginDrag(); }
void ScrollRect::OnMouseUp() { EndDrag(); }

void ScrollRect::OnMouseDrag() {
  // Covers a drag that arrives with no press before it.
  if (!dragging_) BeginDrag();
  DragBy(PointerMovement(gameObject()), Engine::Exists() ? Engine::Get().time().unscaledDeltaTime : 0.f);
}

void ScrollRect::DragBy(Vec2 units, float seconds) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 from = c->anchoredPosition();
  const Vec2 to = Clamped(from + units * Mask());
  c->SetAnchoredPosition(to);
  // With no time elapsed the content still moves, but the velocity is left alone to avoid dividing
  // by zero.
  if (seconds > 0.f) {
    // Smoothed over a few frames, so one uneven frame does not fling the list.
    const Vec2 v = (to - from) / seconds;
    // Uses the clamped movement, so pulling against an end adds no speed. From rest, a steady 1000
    // units per second gives 600, then 840.
    velocity_ = glm::mix(velocity_, v, 0.6f);
  }
}

void ScrollRect::Update() {
  if (dragging_ || !inertia) return;
  RectTransform* c = content.get();
  // The slowdown only shrinks the speed by a factor, so a cut-off below one unit per second brings
  // the list to rest.
  if (!c || glm::length(velocity_) < 1.f) {
    velocity_ = Vec2{0.f};
    return;
  }
  const float dt = Engine::Get().time().unscaledDeltaTime;
  const Vec2 from = c->anchoredPosition();
  const Vec2 wanted = from + velocity_ * dt;
  const Vec2 to = Clamped(wanted);
  c->SetAnchoredPosition(to);
  // The rate is the share of speed left after one second, whatever the frame rate: at 0.25, half a
  // second leaves half.
  velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
  // At an end the list stops there.
  if (std::abs(to.x - wanted.x) > 1e-3f) velocity_.x = 0.f;
  if (std::abs(to.y - wanted.y) > 1e-3f) velocity_.y = 0.f;
}

Vec2 ScrollRect::Clamped(Vec2 p) const {
  const RectTransform* view = gameObject().GetComponent<RectTransform>();
  const RectTransform* c = content.get();
  if (!view || !c) return p;
  const UiRect v = view->rect();
  const UiRect r = c->rect();
  // The content's rect in the viewport's coordinates, were it at anchored position p.
  const Vec2 shift = p - c->anchoredPosition();
  // The local position is relative to the content's parent, so this fits the viewport's
  // coordinates when the content is its direct child.
  const Vec2 lo = Vec2{c->transform().localPosition()} + r.min + shift;
  const Vec2 hi = lo + r.size;
  Vec2 out = p;
  for (int axis = 0; axis < 2; ++axis) {
    // Longer than the view: its ends may not come inside; shorter: it may not leave.
    float move = 0.f;
    // With a view from 0 to 100, content from 20 to 320 moves by -20. Shorter content from 30 to
    // 110 moves by -10. At equal sizes only one position is allowed.
    if (r.size[axis] >= v.size[axis]) {
      if (lo[axis] > v.min[axis]) move = v.min[axis] - lo[axis];
      if (hi[axis] < v.max()[axis]) move = v.max()[axis] - hi[axis];
    } else {
      if (lo[axis] < v.min[axis]) move = v.min[axis] - lo[axis];
      if (hi[axis] > v.max()[axis]) move = v.max()[axis] - hi[axis];
    }
    out[axis] += move;
  }
  return out;
}

Vec2 ScrollRect::OffsetToShow(const RectTransform& child) const {
  const RectTransform* view = gameObject().GetComponent<RectTransform>();
  if (!view) return Vec2{0.f};
  // The child's corners in the viewport's coordinates (rects below the content are not turned).
  Vec2 lo = child.rect().min, hi = child.rect().max();
  // Each step applies an object's scale and then its offset, taking the corners into its parent's
  // coordinates until the viewport is reached.
  for (const Transform* t = &child.transform(); t && t != &transform(); t = t->parent()) {
    const Vec2 at{t->localPosition()};
    const Vec2 s{t->localScale()};
    lo = lo * s + at;
    hi = hi * s + at;
  }
  const UiRect v = view->rect();
  Vec2 offset{0.f};
  for (int axis = 0; axis < 2; ++axis) {
    // Gives the smallest shift that brings the child in: from 120 to 150 in a view from 0 to 100
    // it is -50. A child that sticks out at both ends is aligned by its lower edge.
    if (lo[axis] < v.min[axis])
      offset[axis] = v.min[axis] - lo[axis];
    else if (hi[axis] > v.max()[axis])
      offset[axis] = v.max()[axis] - hi[axis];
  }
  return offset * Mask();
}

}  // namespace cb
