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
#include <string>
#include <string_view>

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
  bool runsWhileHeld_ = false;
  std::size_t listIndex_ = 0;  // place in the engine's update list
};

}  // namespace cb
