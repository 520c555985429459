/*
 * Keeps an object's effective active state in step with its parents and calls named operations on
 * its components. SetActive changes the object's own flag; RefreshActive then combines it with the
 * parent's state and walks down the subtree, telling the engine, if one exists, where the result
 * changed. Both message calls go through CallOnComponents, which finds the operation by name and
 * returns how many components ran it.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cb {

GameObject::GameObject(std::string n, int scene) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Owner and storage are in place before the engine is told, so OnAttached sees a component that
  // already belongs here.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  Engine::Get().OnAttached(raw);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const Transform* p = transform_.parent();
  // Reads the parent's cached flag, so parents must be refreshed before their children.
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (Engine::Exists()) {
      if (now)
        Engine::Get().OnBecameActive(*this);
      else
        Engine::Get().OnBecameInactive(*this);
    }
  }
  // Children follow even when this object did not change (a re-parent).
  for (Transform* child : transform_.children()) child->gameObject().RefreshActive();
}

int GameObject::CallOnComponents(std::string_view op, const ValueList& args) {
  int n = 0;
  // Copy: a receiver may add components.
  std::vector<Ref<Component>> targets;
  for (auto& c : components_) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.get();
    // Null when an earlier receiver destroyed this component.
    if (!c) continue;
    if (const Operation* o = c->GetClassInfo().FindOp(op)) {
      o->invoke(c, args);
      ++n;
    }
  }
  return n;
}

void GameObject::SendMessage(std::string_view op, const ValueList& args, SendMessageOptions opt) {
  if (!activeInHierarchy_) return;
  if (CallOnComponents(op, args) == 0 && opt == SendMessageOptions::RequireReceiver)
    log::Error("SendMessage " + std::string(op) + " has no receiver on " + name);
}

void GameObject::BroadcastMessage(std::string_view op, const ValueList& args, SendMessageOptions opt) {
  if (!activeInHierarchy_) return;
  int n = 0;
  std::vector<Ref<GameObject>> order;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.emplace_back(g);
    auto& ch = g->transform_.children();
    // Pushed in reverse so the first child pops first: children A and B give this, A, A's
    // descendants, B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // The order is fixed before the first call; objects destroyed or deactivated meanwhile are
  // skipped.
  for (auto& r : order)
    if (GameObject* g = r.get(); g && g->activeInHierarchy_) n += g->CallOnComponents(op, args);
  if (n == 0 && opt == SendMessageOptions::RequireReceiver)
    log::Error("BroadcastMessage " + std::string(op) + " has no receiver under " + name);
}

}  // namespace cb
