/*
 * Turns each frame's mouse and finger states into presses, drags and releases on interface or
 * world objects. ReadPointers matches pointers by id against holds_, the list of presses still
 * down, and passes them to Press, Drag or Release, which reach the components' mouse hooks through
 * CallHook. Hit tests read the layout as it was last built, so it is built before pointers are
 * handled. Hooks may change the scene, so a hold keeps Ref handles that are looked up at use and
 * may give null.
 */
#include "platform/ui/pointer_system.h"

#include <algorithm>

#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace cb {

namespace {
PointerSystem* g_current = nullptr;
// Points at a local in CallHook, so code that reads it must copy what it needs before its hook
// returns.
const PointerEvent* g_event = nullptr;

template <class T>
bool Targets(const GameObject& obj) {
  const T* g = obj.GetComponent<T>();
  return g && g->enabled() && g->raycastTarget;
}

// A button takes presses even with no graphic of its own. A disabled button does not, though a
// graphic beside it still can.
bool TakesPresses(const GameObject& obj) {
  if (Targets<Image>(obj) || Targets<RawImage>(obj) || Targets<Text>(obj)) return true;
  const Button* b = obj.GetComponent<Button>();
  return b && b->enabled();
}

// The user interface's own parts; any other component is the game's, and wants the pointer hooks.
bool IsInterfacePart(const Component& c) {
  return dynamic_cast<const RectTransform*>(&c) || dynamic_cast<const Image*>(&c) ||
         dynamic_cast<const RawImage*>(&c) || dynamic_cast<const Text*>(&c) || dynamic_cast<const Canvas*>(&c) ||
         dynamic_cast<const CanvasGroup*>(&c) || dynamic_cast<const Slider*>(&c);
}

// A Button counts even when disabled. ScrollRect is not among the interface parts above, so a
// press on the bare background of a scroll area goes to the area itself.
bool WantsHooks(const GameObject& obj) {
  for (const auto& c : obj.components())
    if (dynamic_cast<const Button*>(c.get()) || !IsInterfacePart(*c)) return true;
  return false;
}

// The object below a canvas that receives a press landing on `hit`.
GameObject& Receiver(GameObject& hit) {
  // The walk starts at the hit object and ends at the first canvas, nested or not. With no taker
  // on the way the hit object itself is used, so the press is still held and does not fall through
  // to the world.
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (g.GetComponent<Canvas>()) break;  // a canvas is no widget (it may hold the page's controller)
    if (WantsHooks(g)) return g;
  }
  return hit;
}

// Press and Release both find the button this way, so the two ends of a click are compared like
// for like.
Button* ButtonOf(GameObject& hit) { return hit.GetComponentInParent<Button>(); }
}  // namespace

PointerSystem::PointerSystem(Engine& engine) : engine_(engine) {
  engine_.AddSystem(this);
  g_current = this;
}

PointerSystem::~PointerSystem() {
  // The engine may already be gone or replaced by another one, so its address is compared before
  // the reference is used.
  if (Engine::Exists() && &Engine::Get() == &engine_) engine_.RemoveSystem(this);
  // A system created later may have taken over the pointer; then it must stay.
  if (g_current == this) g_current = nullptr;
}

PointerSystem* PointerSystem::Current() { return g_current; }
const PointerEvent* PointerSystem::currentEvent() { return g_event; }

const UiNode* PointerSystem::Hit(Vec2 pixel) const {
  // An image that dims the screen behind it (a pop-up's box) takes the presses that land beside
  // it, so they do not reach the page it dims; closed by scaling it to nothing, it dims nothing
  // (as it is drawn) and takes nothing.
  auto dims = [this](const UiNode& n) {
    const Image* image = n.object->GetComponent<Image>();
    // The alphas multiply: a backdrop of 0.5 on a node with alpha 0 gives 0, so a faded-out pop-up
    // lets presses through.
    if (!image || !image->enabled() || image->backdrop.a * n.alpha <= 0.f) return false;
    return UiLayout::DrawnScale(n, layout_.canvases()[static_cast<std::size_t>(n.canvas)].scale) > 0.f;
  };
  return layout_.HitTest(
      pixel, [](const UiNode& n) { return n.receivesPointer && TakesPresses(*n.object); }, dims);
}

GameObject* PointerSystem::ObjectAt(Vec2 pixel) {
  const InputSystem* in = InputSystem::Current();
  layout_.Build(in ? in->frame().screenSize : InputFrame{}.screenSize);
  const UiNode* n = Hit(pixel);
  return n ? n->object : nullptr;
}

bool PointerSystem::IsHeld(const GameObject& obj) const {
  return std::any_of(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.target.get() == &obj; });
}

void PointerSystem::CallHook(GameObject& target, void (Component::*hook)(), const PointerEvent& e) {
  // A hook may add or destroy components, which would upset a loop over the object's own list, so
  // handles are collected first.
  std::vector<Ref<Component>> components;
  for (const auto& c : target.components()) components.emplace_back(c.get());
  // A hook can lead to another hook call; restoring the outer event afterwards lets the first hook
  // go on reading its own pointer.
  const PointerEvent* outer = g_event;
  PointerEvent event = e;
  event.screenSize = layout_.screen();
  g_event = &event;
  // The state is tested just before each call, so a component disabled or destroyed by an earlier
  // hook is passed over.
  for (const Ref<Component>& r : components)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) (c->*hook)();
  g_event = outer;
}

bool PointerSystem::Reachable(const GameObject* obj) const {
  // Also true for null, so in a normal frame a hold whose target is gone can still be found and
  // released.
  if (!heldFrame_) return true;
  for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->runsWhileHeld()) return true;
  return false;
}

void PointerSystem::Press(const Pointer& p) {
  PointerEvent e;
  e.pointerId = p.id;
  e.position = e.pressPosition = p.position;
  GameObject* target = nullptr;
  Button* button = nullptr;
  // The world picker is asked only when no interface node is hit, so the interface shields the
  // world behind it.
  if (const UiNode* n = Hit(p.position)) {
    target = &Receiver(*n->object);
    if (const UiNode* r = layout_.Find(*target)) e.screenRect = UiLayout::ScreenRect(*r);
    button = ButtonOf(*n->object);
    if (button && !button->ReceivesPointer()) button = nullptr;
  } else if (worldPicker_) {
    target = worldPicker_(p.position);
  }
  // A press refused here leaves no hold, so the pointer's later movement and lift are ignored too.
  if (!target || !Reachable(target)) return;
  if (button) button->SetPressed(true);
  Hold hold{p.id, Ref<GameObject>(target), Ref<Button>(button), p.position, p.position, {}};
  // When the target is the scroll area itself it gets the drags directly, so no hand-over needs to
  // be prepared.
  if (ScrollRect* s = target->GetComponentInParent<ScrollRect>(); s && &s->gameObject() != target) hold.scroll = s;
  // Stored before the hook runs, so IsHeld is already true inside OnMouseDown.
  holds_.push_back(hold);
  CallHook(*target, &Component::OnMouseDown, e);
}

void PointerSystem::Drag(Hold& h, const Pointer& p) {
  GameObject* target = h.target.get();
  PointerEvent e;
  e.pointerId = p.id;
  e.position = p.position;
  e.pressPosition = h.pressPosition;
  e.delta = p.position - h.lastPosition;
  h.lastPosition = p.position;
  // The distance is the straight line from the press, not the path travelled: from (100, 100) to
  // (103, 104) counts as 5 pixels.
  if (ScrollRect* s = h.scroll.get(); s && glm::length(p.position - h.pressPosition) >= ScrollRect::kDragThreshold) {
    // A press on something inside a scroll area that travels becomes a drag of the area:
    // the button under it lets go without a click.
    h.scroll = {};
    // The button stays pressed while another pointer still holds it.
    if (Button* b = h.button.get();
        b && std::none_of(holds_.begin(), holds_.end(), [&](const Hold& o) { return &o != &h && o.button.get() == b; }))
      b->SetPressed(false);
    h.button = {};
    // From here the area is the target: this frame's movement goes to it as a drag right after its
    // OnMouseDown, and so does the final OnMouseUp.
    target = &s->gameObject();
    h.target = Ref<GameObject>(target);
    if (const UiNode* r = layout_.Find(*target)) e.screenRect = UiLayout::ScreenRect(*r);
    CallHook(*target, &Component::OnMouseDown, e);
  }
  if (!target || !target->activeInHierarchy()) return;
  if (const UiNode* r = layout_.Find(*target)) e.screenRect = UiLayout::ScreenRect(*r);
  CallHook(*target, &Component::OnMouseDrag, e);
}

// A null p means the pointer was lost rather than lifted: the hooks see the last known position
// with no movement, and no click follows.
void PointerSystem::Release(std::size_t index, const Pointer* p) {
  // Copied because the entry is erased before the hook runs; during OnMouseUp this pointer no
  // longer counts as holding the object.
  const Hold h = holds_[index];
  holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(index));
  Button* button = h.button.get();
  if (button && std::none_of(holds_.begin(), holds_.end(), [&](const Hold& o) { return o.button.get() == button; }))
    button->SetPressed(false);
  if (GameObject* target = h.target.get(); target && target->activeInHierarchy()) {
    PointerEvent e;
    e.pointerId = h.id;
    e.position = p ? p->position : h.lastPosition;
    e.pressPosition = h.pressPosition;
    e.delta = e.position - h.lastPosition;
    if (const UiNode* r = layout_.Find(*target)) e.screenRect = UiLayout::ScreenRect(*r);
    CallHook(*target, &Component::OnMouseUp, e);
  }
  // A click is a press and a release on the same button.
  if (!p || !(button = h.button.get()) || !button->ReceivesPointer()) return;
  // The button was fetched from its handle again because OnMouseUp may have destroyed or blocked
  // it. Lifting over a label inside the button still counts, since the search climbs from the hit
  // object.
  const UiNode* n = Hit(p->position);
  if (n && ButtonOf(*n->object) == button) button->Click();
}

void PointerSystem::BeginFrame() {
  heldFrame_ = false;
  ReadPointers();
}

void PointerSystem::HeldFrame() {
  heldFrame_ = true;
  ReadPointers();
  heldFrame_ = false;
}

void PointerSystem::ReadPointers() {
  const InputSystem* in = InputSystem::Current();
  if (!in) return;
  const InputFrame& f = in->frame();
  std::vector<Pointer> pointers;
  // Where touch stands for the mouse, the finger is already in the touch list; adding it here
  // would count it twice.
  if (!f.pointerIsTouch)
    pointers.push_back(Pointer{-1, f.pointerPosition, f.pointerDown[0], f.pointerHeld[0], f.pointerUp[0]});
  for (const TouchPoint& t : f.touches) pointers.push_back(Pointer{t.id, t.position, t.down, !t.up, t.up});
  const bool active = !holds_.empty() || std::any_of(pointers.begin(), pointers.end(),
                                                     [](const Pointer& p) { return p.down || p.held || p.up; });
  // With nothing down and nothing held, the cost of laying out the canvases is saved.
  if (!active) return;
  layout_.Build(f.screenSize);

  // While held, what the game holds is left for its first frame after the hold.
  auto holdOf = [&](std::int64_t id) -> std::ptrdiff_t {
    // Gives the hold's index, -1 when the pointer holds nothing, or -2 when it holds something out
    // of reach during a held frame.
    for (std::size_t i = 0; i < holds_.size(); ++i)
      if (holds_[i].id == id) return Reachable(holds_[i].target.get()) ? static_cast<std::ptrdiff_t>(i) : -2;
    return -1;
  };
  for (const Pointer& p : pointers) {
    if (p.down) {
      const auto held = holdOf(p.id);
      // A second hold under the same id would make the lookup ambiguous, so the new press is
      // dropped while the old hold waits.
      if (held == -2) continue;
      if (held >= 0) Release(static_cast<std::size_t>(held), nullptr);  // its release was missed
      Press(p);
      if (p.up)  // pressed and lifted within one frame: a tap
        if (const auto i = holdOf(p.id); i >= 0) Release(static_cast<std::size_t>(i), &p);
      continue;
    }
    const auto i = holdOf(p.id);
    if (i < 0) continue;
    if (p.up) {
      Release(static_cast<std::size_t>(i), &p);
    } else if (p.held) {
      Drag(holds_[static_cast<std::size_t>(i)], p);
    } else {
      Release(static_cast<std::size_t>(i), nullptr);
    }
  }
  // Pointers that left without lifting (a finger gone from the list) let go without a click.
  for (std::size_t i = 0; i < holds_.size();) {
    const std::int64_t id = holds_[i].id;
    if (Reachable(holds_[i].target.get()) &&
        std::none_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == id; })) {
      // Release erases this entry and the next one slides into its place, so the index does not
      // advance.
      Release(i, nullptr);
    } else {
      ++i;
    }
  }
}

void PointerSystem::SceneUnloading() {
  for (const Hold& h : holds_)
    if (Button* b = h.button.get()) b->SetPressed(false);
  // A pointer still down across the change holds nothing in the new scene until it is pressed
  // again.
  holds_.clear();
}

}  // namespace cb
