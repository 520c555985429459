#pragma once
// GameObject: a named thing in a scene with a tag, an active flag, a transform
// and components. Created and owned by the Engine; destroyed at the end of a frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/value.h"

namespace cb {

class Engine;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject : public Object {
 public:
  GameObject(std::string name, int scene);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  /// Active and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Fires OnEnable/OnDisable (and a first Awake) on the subtree as its state changes.
  void SetActive(bool on);

  /// Adds a component. Outside a scene build, an active object wakes it at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->hasUpdate_ = component_detail::OverridesUpdate<T>();
    raw->hasLateUpdate_ = component_detail::OverridesLateUpdate<T>();
    raw->hasContacts_ = component_detail::OverridesContacts<T>();
    raw->classTag_ = &component_detail::kClassTag<T>;
    Attach(std::move(c));
    return raw;
  }
  /// The first component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  /// The first component of type T on this object, kept in `kept` from call to call and looked
  /// for again only once it is gone: one added later comes after it, so the kept one stays the
  /// first while it lives. For a component asked every frame: the kept one costs a handle check
  /// where it is read, the search is out of line.
  template <class T>
  T* GetComponent(Ref<T>& kept) const {
    if (T* t = kept.get()) return t;
    return FindComponent(kept);
  }
  /// The first component of type T on this object or its descendants (active ones
  /// unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the named operation on every component of this object that has it.
  void SendMessage(std::string_view op, const ValueList& args = {},
                   SendMessageOptions opt = SendMessageOptions::RequireReceiver);
  /// SendMessage to this object and all its descendants.
  void BroadcastMessage(std::string_view op, const ValueList& args = {},
                        SendMessageOptions opt = SendMessageOptions::RequireReceiver);

  /// Scene index it belongs to (0: survives scene loads).
  int scene() const { return scene_; }
  bool destroyQueued() const { return destroyQueued_; }

 private:
  template <class T>
  [[gnu::noinline]] T* FindComponent(Ref<T>& kept) const {
    kept = GetComponent<T>();
    return kept.get();
  }
  friend class Engine;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive();  // recompute activeInHierarchy for the subtree and fire hooks
  int CallOnComponents(std::string_view op, const ValueList& args);

  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  int scene_ = 0;
  std::size_t listIndex_ = 0;  // place in the engine's object list
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* c = GetComponent<T>()) return c;
  for (Transform* child : transform_.children())
    if (auto* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  for (Transform* child : transform_.children()) {
    auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

}  // namespace cb
