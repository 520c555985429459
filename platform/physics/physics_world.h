#pragma once
// PhysicsWorld: the Bullet world of the running game, an engine system. The
// host (or a test) creates one after the Engine; it joins the engine's frame and
// takes in every physics component that is enabled, whenever it was created.
//
// Each fixed step, in order: pending colliders and bodies join the world; step
// listeners' BeforeStep; kinematic bodies and static colliders take their
// transforms; one Bullet step; dynamic bodies write their transforms back;
// listeners' AfterStep; contacts are reported: trigger exits, enters and stays,
// then collision begins, each in a fixed order.
//
// Bullet objects only leave the world between steps. A collider that leaves
// (disabled, deactivated or destroyed) reports OnTriggerExit at once to the
// triggers it was inside, except while a whole scene is unloading.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

class btDiscreteDynamicsWorld;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btSequentialImpulseConstraintSolver;
class btActionInterface;

namespace cb {

class Collider;
class Rigidbody;
class StepListener;

class PhysicsWorld final : public EngineSystem {
 public:
  /// Creates the world and adds it to the live engine. One world at a time.
  PhysicsWorld();
  /// Takes every body out, tells the step listeners, and leaves the engine.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The live world; Exists() says whether there is one.
  static PhysicsWorld& Get();
  static bool Exists();

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);
  /// Fixed steps taken so far.
  std::uint64_t stepCount() const { return stepCount_; }

  /// See Physics::Raycast. Takes pending colliders in and reads static transforms first.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    bool hitTriggers = true);

  /// Listeners are called in the order they were added; removal is safe at any time.
  void AddStepListener(StepListener* l);
  void RemoveStepListener(StepListener* l);
  /// An action (a vehicle) stepped by Bullet; removed again before its body leaves.
  void AddAction(btActionInterface* a);
  void RemoveAction(btActionInterface* a);
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  /// Takes pending colliders and bodies into the world now (done before every step
  /// and query).
  void Flush() {
    if (!pendingColliders_.empty() || bodiesDirty_) FlushPending();
  }

  // Called by the physics components as they are enabled and disabled.
  void Track(Collider& c);
  void Untrack(Collider& c);
  void Track(Rigidbody& rb);
  void Untrack(Rigidbody& rb);
  /// Rebuilds a collider's shape (its size or flags changed).
  void Rebuild(Collider& c);
  /// A tracked collider's trigger flag changed: it is rebuilt at the next step or query.
  void TriggerChanged(Collider& c);

  // EngineSystem
  void FixedStep(float dt) override;
  void SceneUnloading() override { unloading_ = true; }
  void SceneLoaded(const std::string&) override { unloading_ = false; }
  void ObjectDestroying(GameObject& obj) override;
  void ObjectActiveChanged(GameObject& obj) override;

 private:
  struct PairEvent {
    std::uint32_t a, b;  // collider ids
    Vec3 point;
    Vec3 relativeVelocity;
  };

  void FlushPending();
  template <class Call>
  void EachListener(Call call);
  void KeepListenersWalked();  // the list is about to change: a walk going on keeps what it walks
  void SyncComponents(GameObject& obj);
  void Attach(Collider& c);
  void Detach(Collider& c);
  void RemoveBodyFromWorld(Rigidbody& rb);
  void RebuildBody(Rigidbody& rb);
  void AddStandalone(Collider& c);
  void ApplyBodySettings(Rigidbody& rb, bool force);
  void ApplyChangedSettings(Rigidbody& rb, bool force);
  void SyncFromTransforms();
  void WriteBack();
  void CollectContacts();
  void Report(const std::vector<std::uint64_t>& keys, int kind);
  void ReportCollisions(const std::vector<PairEvent>& events);
  Collider* ColliderById(std::uint32_t id) const;

  Vec3 gravity_{0.f, -9.81f, 0.f};
  std::uint64_t stepCount_ = 0;
  bool unloading_ = false;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Collider*> colliders_;  // tracked, in order of arrival
  std::vector<Rigidbody*> bodies_;    // tracked, in order of arrival
  std::vector<Collider*> pendingColliders_;
  std::unordered_map<std::uint32_t, Collider*> byId_;
  std::uint32_t nextId_ = 0;
  std::vector<StepListener*> listeners_;
  std::vector<StepListener*> walkedListeners_;  // listeners_ as the walk going on began, once it changed
  bool walkingListeners_ = false;
  bool listenersChanged_ = false;  // during this walk
  bool bodiesDirty_ = false;       // some tracked body waits to be rebuilt (its dirty_ is set)
  std::vector<btActionInterface*> actions_;

  // Contacts: keys are (lower collider id << 32 | higher id), sorted.
  std::vector<std::uint64_t> triggerPairs_;
  std::vector<std::uint64_t> collisionPairs_;
  std::unordered_map<std::uint64_t, std::uint64_t> endedAt_;  // collision pair -> step it broke
  std::vector<std::uint64_t> scratchTriggers_;
  std::vector<PairEvent> scratchCollisions_;
  std::vector<Collider*> scratchMoved_;   // colliders whose transform changed, this step
  std::uint64_t seenWatchedChanges_ = 0;  // Transform::watchedChanges() at the last sync
  std::vector<Collider*> retriggered_;    // trigger flag changed since the last sync
  std::vector<Collider*> carried_;        // triggers with an object of their own that a body carries
  // Lists CollectContacts and Report fill afresh each step, kept to spare the allocations.
  std::vector<std::uint64_t> scratchNear_, scratchExits_, scratchEnters_, scratchStays_, scratchCurrent_;
  std::vector<PairEvent> scratchBegins_;
  std::vector<Ref<Component>> scratchReceivers_;
};

}  // namespace cb
