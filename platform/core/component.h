#pragma once
// Component: behaviour attached to a GameObject, called by the engine at fixed
// moments. Lifecycle (the order is the engine's contract):
//   Awake      once, when the component's object is first active in the hierarchy
//   OnEnable   each time it becomes enabled and active
//   Start      once, before its first Update (a new scene: after every Awake/OnEnable of it)
//   Update, LateUpdate   every frame while enabled and active
//   OnDisable  each time it stops being enabled and active (also before destroy)
//   OnDestroy  once, when destroyed (end of frame), if it was awake
// While the game is held (a full-screen ad, the background; see engine.h) none
// of these run, except Update for a component that runs while held.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/names.h"
#include "platform/core/routine.h"

namespace cb {

class GameObject;
class Transform;
class Collider;  // platform/physics

/// One collision begin, as reported to OnCollisionEnter.
struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  Collider* collider = nullptr;      // the other collider
  Vec3 point{0.f};
  Vec3 relativeVelocity{0.f};
};

class Component : public Object {
 public:
  static const ClassInfo& StaticClass();
  static void Describe(ClassBuilder<Component>& c);
  virtual const ClassInfo& GetClassInfo() const { return StaticClass(); }

  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  /// Fires OnEnable/OnDisable when the effective state changes.
  void SetEnabled(bool on);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Timed calls of this component's operations by name, in game time.
  void Invoke(std::string_view op, float seconds);
  void InvokeRepeating(std::string_view op, float seconds, float rate);
  void CancelInvoke(std::string_view op);
  void CancelInvoke();
  bool IsInvoking(std::string_view op) const;

  /// Starts a routine owned by this component: it runs at once up to its first
  /// wait. It ends with the component, or when its object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  /// Starts the routine-returning operation of that name.
  RoutineHandle StartRoutine(std::string_view op);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Physics contacts.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  /// Whether the class overrides one of the contact hooks above: the physics world tells no
  /// others (known when the component is added; true for one made another way).
  bool hearsContacts() const { return hasContacts_; }
  // Pointer on this object's collider or rect.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  /// Whether Update runs while the game is held: the platform's own screens over the game (the
  /// ads SDK's full-screen ad) do, and they alone receive pointer presses then.
  bool runsWhileHeld() const { return runsWhileHeld_; }

 protected:
  void SetRunsWhileHeld(bool on) { runsWhileHeld_ = on; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableFired_ = false;  // OnEnable fired without a matching OnDisable
  bool destroyQueued_ = false;
  bool startQueued_ = false;   // waiting in the engine's start queue
  bool hasUpdate_ = true;      // the class overrides Update (set when attached)
  bool hasLateUpdate_ = true;  // the class overrides LateUpdate
  bool hasContacts_ = true;    // the class overrides a trigger or collision hook
  std::uint64_t serial_ = 0;   // creation order: Start runs in it
  bool runsWhileHeld_ = false;
  std::size_t listIndex_ = 0;        // place in the engine's component list
  std::size_t updateIndex_ = 0;      // place in the engine's Update list, when hasUpdate_
  std::size_t lateUpdateIndex_ = 0;  // place in the engine's LateUpdate list, when hasLateUpdate_
  const void* classTag_ = nullptr;   // component_detail::kClassTag of its class (set when attached)

  template <class T>
  friend T* ComponentCast(Component* c);
};

namespace component_detail {
// Whether T (or a class between it and Component) overrides Update or LateUpdate: only those
// are called every frame. An override out of reach from here (private) is one too.
template <class T>
constexpr bool OverridesUpdate() {
  if constexpr (requires { &T::Update; })
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else
    return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
  if constexpr (requires { &T::LateUpdate; })
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  else
    return true;
}
template <class T>
constexpr bool OverridesContacts() {
  if constexpr (requires {
                  &T::OnTriggerEnter;
                  &T::OnTriggerStay;
                  &T::OnTriggerExit;
                  &T::OnCollisionEnter;
                })
    return !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
           !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
           !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)> ||
           !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>;
  else
    return true;
}

// One address per component class, for telling a final class apart without typeid: comparing two
// different classes' type_info ends in strcmp of their names, and GetComponent compares against
// every component it passes.
template <class T>
inline constexpr char kClassTag = 0;
}  // namespace component_detail

/// `c` as a T, or nullptr (nullptr for nullptr). A final class has no subclasses, so comparing the
/// exact type answers it: components are looked up every frame, and a failed dynamic_cast walks
/// the whole class hierarchy.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    if (!c) return nullptr;
    if (c->classTag_) return c->classTag_ == &component_detail::kClassTag<T> ? static_cast<T*>(c) : nullptr;
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;  // not attached through AddComponent
  } else
    return dynamic_cast<T*>(c);
}

}  // namespace cb
