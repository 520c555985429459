#include "platform/physics/physics_world.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/step_listener.h"

namespace cb {

namespace {

PhysicsWorld* g_world = nullptr;

// What a Bullet object's user pointer holds.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Broadphase groups. Pairs form only where a contact can matter: nothing pairs
// static with static or kinematic, and a trigger pairs only with moving things.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kSensorGroup = 8;         // trigger without a Rigidbody
constexpr int kMovingSensorGroup = 16;  // trigger carried by a Rigidbody
constexpr int kAll = -1;
constexpr int kStaticMask = kDynamicGroup | kMovingSensorGroup;
constexpr int kKinematicMask = kDynamicGroup | kSensorGroup | kMovingSensorGroup;
constexpr int kSensorMask = kDynamicGroup | kKinematicGroup | kMovingSensorGroup;

// A collision pair that broke and came back within this many steps is the same contact.
constexpr std::uint64_t kContactGraceSteps = 3;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}
std::uint32_t KeyLow(std::uint64_t k) { return static_cast<std::uint32_t>(k >> 32); }
std::uint32_t KeyHigh(std::uint64_t k) { return static_cast<std::uint32_t>(k & 0xffffffffu); }

// World pose of a transform; roots read their local values directly (cheap, and
// exact, so comparisons with what was written back do not drift).
void WorldPose(const Transform& t, Vec3& p, Quat& q) {
  if (!t.parent()) {
    p = t.localPosition();
    q = t.localRotation();
  } else {
    p = t.position();
    q = t.rotation();
  }
}

Vec3 WorldScale(const Transform& t) { return glm::abs(t.parent() ? t.lossyScale() : t.localScale()); }

bool SamePose(const Vec3& p0, const Quat& q0, const Vec3& p1, const Quat& q1, bool exact) {
  if (exact) return p0 == p1 && q0 == q1;
  const float e = 1e-5f;
  return glm::all(glm::lessThan(glm::abs(p0 - p1), Vec3(e))) &&
         glm::all(glm::lessThan(glm::abs(glm::vec4(q0.x - q1.x, q0.y - q1.y, q0.z - q1.z, q0.w - q1.w)), glm::vec4(e)));
}

// Whether an exact comparison finds a pose the same as itself: not with a NaN in it.
bool SameAsItself(const Vec3& p, const Quat& q) {
  return (p.x == p.x) & (p.y == p.y) & (p.z == p.z) & (q.x == q.x) & (q.y == q.y) & (q.z == q.z) & (q.w == q.w);
}

// Unity-style drag (v /= 1 + drag dt per step) as Bullet's damping (v *= (1 - d)^dt).
float DampingFromDrag(float drag) {
  if (drag <= 0) return 0;
  const double dt = kFixedStep;
  const double keep = std::pow(1.0 / (1.0 + dt * drag), 1.0 / dt);
  return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

template <class T>
void EraseValue(std::vector<T>& v, const T& x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int childIndex = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Compound shapes pass the index of the child that was hit.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// The components that hear about a collider's contacts: those on its object and
// on the object of the body it moves with (of them, the ones whose class has a contact hook).
void ReceiversOf(const Collider& c, const Rigidbody* body, std::vector<Ref<Component>>& out) {
  out.clear();
  for (auto& comp : c.gameObject().components())
    if (comp->hearsContacts()) out.emplace_back(comp.get());
  if (body && &body->gameObject() != &c.gameObject())
    for (auto& comp : body->gameObject().components())
      if (comp->hearsContacts()) out.emplace_back(comp.get());
}

std::vector<Ref<Component>> ReceiversOf(const Collider& c, const Rigidbody* body) {
  std::vector<Ref<Component>> out;
  ReceiversOf(c, body, out);
  return out;
}

void DeliverExit(const std::vector<Ref<Component>>& receivers, Collider& other) {
  for (auto& r : receivers)
    if (Component* comp = r.get(); comp && comp->isActiveAndEnabled()) comp->OnTriggerExit(other);
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() {
  assert(!g_world && "one physics world at a time");
  g_world = this;
  // Pools of a size a parking course fills with room to spare (the twenty courses driven through
  // hold three contact manifolds at the most; Bullet's defaults are 4,096 of each, and clearing
  // and threading their memory is most of what making a world costs); past them Bullet allocates.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 128;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(bt::ToBt(gravity_));
  // Push penetrating bodies apart without giving them speed, so a car that drives
  // into a wall stops against it instead of bouncing off.
  world_->getSolverInfo().m_splitImpulse = true;
  world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  // Static objects sleep and have their bounds updated only when they move.
  world_->setForceUpdateAllAabbs(false);
  Engine& engine = Engine::Get();
  engine.AddSystem(this);
  // Components enabled before the world existed join now.
  for (Component* c : engine.Components()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* rb = dynamic_cast<Rigidbody*>(c)) Track(*rb);
  }
  for (Component* c : engine.Components()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* col = dynamic_cast<Collider*>(c)) Track(*col);
  }
}

PhysicsWorld::~PhysicsWorld() {
  for (btActionInterface* a : actions_) world_->removeAction(a);
  actions_.clear();
  for (StepListener* l : std::vector<StepListener*>(listeners_)) l->WorldDestroyed();
  listeners_.clear();
  unloading_ = true;  // no exit reports while the world goes away
  for (Collider* c : std::vector<Collider*>(colliders_)) Untrack(*c);
  for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) Untrack(*rb);
  for (Collider* c : std::vector<Collider*>(colliders_)) Untrack(*c);  // ones re-homed by a body leaving
  if (Engine::Exists()) Engine::Get().RemoveSystem(this);
  world_.reset();
  g_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
  assert(g_world && "no physics world");
  return *g_world;
}

bool PhysicsWorld::Exists() { return g_world != nullptr; }

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(bt::ToBt(g));
  for (Rigidbody* rb : bodies_)
    if (rb->inBulletWorld_) ApplyBodySettings(*rb, true);
}

void PhysicsWorld::AddStepListener(StepListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) return;
  KeepListenersWalked();
  listeners_.push_back(l);
}

void PhysicsWorld::RemoveStepListener(StepListener* l) {
  KeepListenersWalked();
  EraseValue(listeners_, l);
}

void PhysicsWorld::KeepListenersWalked() {
  if (!walkingListeners_ || listenersChanged_) return;
  walkedListeners_.assign(listeners_.begin(), listeners_.end());
  listenersChanged_ = true;
}

template <class Call>
void PhysicsWorld::EachListener(Call call) {
  // The listeners as the walk began are called, less any removed meanwhile; one added waits for
  // the next walk. Until a call changes the list, the list is the walk: only then is it kept
  // aside (by KeepListenersWalked), and the rest of the walk looks each one up.
  walkingListeners_ = true;
  listenersChanged_ = false;
  const std::size_t n = listeners_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!listenersChanged_) {
      call(*listeners_[i]);
      continue;
    }
    StepListener* l = walkedListeners_[i];
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
  }
  walkingListeners_ = false;
}

void PhysicsWorld::AddAction(btActionInterface* a) {
  if (std::find(actions_.begin(), actions_.end(), a) != actions_.end()) return;
  actions_.push_back(a);
  world_->addAction(a);
}

void PhysicsWorld::RemoveAction(btActionInterface* a) {
  if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) return;
  EraseValue(actions_, a);
  world_->removeAction(a);
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Track(Collider& c) {
  if (c.tracked_) return;
  c.tracked_ = true;
  c.syncTransform_ = &c.transform();
  c.id_ = ++nextId_;
  byId_[c.id_] = &c;
  colliders_.push_back(&c);
  pendingColliders_.push_back(&c);
}

void PhysicsWorld::Untrack(Collider& c) {
  if (!c.tracked_) return;
  const std::uint32_t id = c.id_;
  Rigidbody* body = c.attached_;
  // Take the pairs out first: exit handlers may change the world again.
  std::vector<std::uint32_t> others;
  auto drop = [&](std::vector<std::uint64_t>& keys, bool collect) {
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [&](std::uint64_t k) {
                                if (KeyLow(k) != id && KeyHigh(k) != id) return false;
                                if (collect) others.push_back(KeyLow(k) == id ? KeyHigh(k) : KeyLow(k));
                                return true;
                              }),
               keys.end());
  };
  drop(triggerPairs_, true);
  drop(collisionPairs_, false);
  for (auto it = endedAt_.begin(); it != endedAt_.end();)
    it = (KeyLow(it->first) == id || KeyHigh(it->first) == id) ? endedAt_.erase(it) : std::next(it);

  Detach(c);
  c.shape_.reset();
  byId_.erase(id);
  EraseValue(colliders_, &c);
  EraseValue(pendingColliders_, &c);
  EraseValue(retriggered_, &c);
  c.tracked_ = false;
  c.id_ = 0;

  if (unloading_) return;
  for (std::uint32_t otherId : others) {
    Collider* o = ColliderById(otherId);
    if (!o) continue;
    // Both sides hear it; components that are inactive or disabled do not.
    DeliverExit(ReceiversOf(*o, o->attached_), c);
    DeliverExit(ReceiversOf(c, body), *o);
  }
}

void PhysicsWorld::Track(Rigidbody& rb) {
  if (rb.tracked_) return;
  rb.tracked_ = true;
  rb.dirty_ = true;
  bodiesDirty_ = true;
  bodies_.push_back(&rb);
  // Colliders below it that joined the world already move with it from now on.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
    if (!c->tracked_) continue;
    Detach(*c);
    if (std::find(pendingColliders_.begin(), pendingColliders_.end(), c) == pendingColliders_.end())
      pendingColliders_.push_back(c);
  }
}

void PhysicsWorld::Untrack(Rigidbody& rb) {
  if (!rb.tracked_) return;
  RemoveBodyFromWorld(rb);
  // Its colliders find a new home (a body further up, or none) at the next flush.
  std::vector<Collider*> rehome(rb.colliders_);
  for (Collider* c : colliders_)
    if (c->attached_ == &rb && std::find(rehome.begin(), rehome.end(), c) == rehome.end()) rehome.push_back(c);
  for (Collider* c : rehome) {
    Detach(*c);
    if (std::find(pendingColliders_.begin(), pendingColliders_.end(), c) == pendingColliders_.end())
      pendingColliders_.push_back(c);
  }
  rb.colliders_.clear();
  rb.tracked_ = false;
  rb.dirty_ = false;
  EraseValue(bodies_, &rb);
}

void PhysicsWorld::Rebuild(Collider& c) {
  if (!c.tracked_) return;
  Detach(c);
  c.shape_.reset();
  if (std::find(pendingColliders_.begin(), pendingColliders_.end(), &c) == pendingColliders_.end())
    pendingColliders_.push_back(&c);
}

void PhysicsWorld::Detach(Collider& c) {
  if (c.object_) {
    if (c.inBulletWorld_) world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
  }
  c.inBulletWorld_ = false;
  if (c.watching_) {
    c.transform().Watch(-1);
    c.watching_ = false;
  }
  if (c.moving_) EraseValue(carried_, &c);
  if (Rigidbody* rb = c.attached_) {
    auto it = std::find(rb->colliders_.begin(), rb->colliders_.end(), &c);
    if (it != rb->colliders_.end()) {
      rb->colliders_.erase(it);
      // Out of the world until rebuilt: its contacts would name the wrong children.
      RemoveBodyFromWorld(*rb);
      if (c.shape_) rb->compound_->removeChildShape(c.shape_.get());
      rb->dirty_ = true;
      bodiesDirty_ = true;
    }
  }
  c.attached_ = nullptr;
  c.moving_ = false;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& rb) {
  if (!rb.inBulletWorld_) return;
  world_->removeRigidBody(rb.body_.get());
  rb.inBulletWorld_ = false;
}

void PhysicsWorld::FlushPending() {
  if (!pendingColliders_.empty()) {
    std::vector<Collider*> pending;
    pending.swap(pendingColliders_);
    for (Collider* c : pending) {
      if (!c->tracked_) continue;
      Rigidbody* rb = nullptr;
      for (Transform* t = &c->transform(); t && !rb; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<Rigidbody>(); r && r->tracked_) rb = r;
      const Vec3 scale = WorldScale(c->transform());
      c->shape_.reset(c->MakeShape(scale));
      c->shape_->setUserPointer(c);
      c->appliedScale_ = scale;
      c->appliedTrigger_ = c->isTrigger_;
      c->attached_ = rb;
      if (c->isTrigger_ || !rb) {
        c->moving_ = rb != nullptr;
        AddStandalone(*c);
      } else {
        rb->colliders_.push_back(c);
        rb->dirty_ = true;
        bodiesDirty_ = true;
      }
    }
  }
  if (!bodiesDirty_) return;
  bodiesDirty_ = false;
  for (Rigidbody* rb : bodies_)
    if (rb->dirty_) RebuildBody(*rb);
}

void PhysicsWorld::AddStandalone(Collider& c) {
  c.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object_;
  o.setCollisionShape(c.shape_.get());
  o.setUserPointer(&c);
  o.setUserIndex(kColliderObject);
  o.setFriction(c.material.friction);
  o.setRestitution(c.material.bounciness);
  int flags = 0;
  int group = kStaticGroup;
  int mask = kStaticMask;
  if (c.isTrigger_) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    group = c.moving_ ? kMovingSensorGroup : kSensorGroup;
    mask = c.moving_ ? kAll : kSensorMask;
  }
  if (c.moving_) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o.forceActivationState(ISLAND_SLEEPING);
  }
  o.setCollisionFlags(flags);
  Vec3 p;
  Quat q;
  c.syncedStamp_ = c.transform().worldStamp();
  WorldPose(c.transform(), p, q);
  c.syncedPos_ = p;
  c.syncedRot_ = q;
  o.setWorldTransform(bt::Pose(p + q * (c.appliedScale_ * c.center), q));
  world_->addCollisionObject(&o, group, mask);
  c.inBulletWorld_ = true;
  if (c.moving_) {
    carried_.push_back(&c);
  } else {
    c.transform().Watch(+1);
    c.watching_ = true;
  }
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  RemoveBodyFromWorld(rb);
  btCompoundShape& compound = *rb.compound_;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  Vec3 p;
  Quat q;
  WorldPose(rb.transform(), p, q);
  rb.syncedPos_ = p;
  rb.syncedRot_ = q;
  rb.syncedStamp_ = 0;  // compared afresh at the next step
  const btTransform bodyPose = bt::Pose(p + q * rb.centerOfMass, q);
  const btTransform toBody = bodyPose.inverse();
  for (Collider* c : rb.colliders_) {
    Vec3 cp;
    Quat cq;
    WorldPose(c->transform(), cp, cq);
    compound.addChildShape(toBody * bt::Pose(cp + cq * (c->appliedScale_ * c->center), cq), c->shape_.get());
  }
  btRigidBody& body = *rb.body_;
  body.setCollisionShape(&compound);
  body.setWorldTransform(bodyPose);
  body.setInterpolationWorldTransform(bodyPose);
  body.setUserPointer(&rb);
  body.setUserIndex(kBodyObject);
  ApplyBodySettings(rb, true);
  if (rb.isKinematic)
    world_->addRigidBody(&body, kKinematicGroup, kKinematicMask);
  else
    world_->addRigidBody(&body, kDynamicGroup, kAll);
  body.activate(true);
  rb.inBulletWorld_ = true;
  rb.dirty_ = false;
}

inline void PhysicsWorld::ApplyBodySettings(Rigidbody& rb, bool force) {
  if (force || rb.SettingsChanged()) ApplyChangedSettings(rb, force);
  if (!rb.colliders_.empty()) {
    // Bullet keeps one material per body: the first collider's.
    btRigidBody& body = *rb.body_;
    body.setFriction(rb.colliders_.front()->material.friction);
    body.setRestitution(rb.colliders_.front()->material.bounciness);
  }
}

void PhysicsWorld::ApplyChangedSettings(Rigidbody& rb, bool force) {
  btRigidBody& body = *rb.body_;
  if (force || rb.mass != rb.appliedMass_ || rb.isKinematic != rb.appliedKinematic_) {
    const float mass = rb.isKinematic ? 0.f : std::max(rb.mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      if (rb.compound_->getNumChildShapes() > 0)
        rb.compound_->calculateLocalInertia(mass, inertia);
      else
        inertia = btVector3(mass, mass, mass) * 0.1f;
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.forceActivationState(ACTIVE_TAG);
    }
    body.setCollisionFlags(flags);
    rb.appliedMass_ = rb.mass;
    rb.appliedKinematic_ = rb.isKinematic;
    force = true;  // a new mass resets the body's gravity force
  }
  if (force || rb.drag != rb.appliedDrag_ || rb.angularDrag != rb.appliedAngularDrag_) {
    body.setDamping(DampingFromDrag(rb.drag), DampingFromDrag(rb.angularDrag));
    rb.appliedDrag_ = rb.drag;
    rb.appliedAngularDrag_ = rb.angularDrag;
  }
  if (force || rb.freezeRotation != rb.appliedFreeze_) {
    body.setAngularFactor(rb.freezeRotation ? 0.f : 1.f);
    if (rb.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    rb.appliedFreeze_ = rb.freezeRotation;
  }
  if (force || rb.useGravity != rb.appliedGravity_) {
    if (rb.useGravity)
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity ? bt::ToBt(gravity_) : btVector3(0, 0, 0));
    rb.appliedGravity_ = rb.useGravity;
  }
}

// ---------------------------------------------------------------- engine hooks

void PhysicsWorld::SyncComponents(GameObject& obj) {
  // Colliders leave before their body, so they are not re-homed on the way out.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& comp : obj.components()) {
      if (pass == 0) {
        if (auto* c = dynamic_cast<Collider*>(comp.get())) {
          if (c->isActiveAndEnabled())
            Track(*c);
          else if (!c->isActiveAndEnabled())
            Untrack(*c);
        }
      } else if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
        if (rb->isActiveAndEnabled())
          Track(*rb);
        else
          Untrack(*rb);
      }
    }
}

void PhysicsWorld::ObjectActiveChanged(GameObject& obj) { SyncComponents(obj); }

void PhysicsWorld::ObjectDestroying(GameObject& obj) {
  for (auto& comp : obj.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get())) Untrack(*c);
  for (auto& comp : obj.components())
    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) Untrack(*rb);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::TriggerChanged(Collider& c) {
  if (std::find(retriggered_.begin(), retriggered_.end(), &c) == retriggered_.end()) retriggered_.push_back(&c);
}

void PhysicsWorld::SyncFromTransforms() {
  // A changed trigger flag rebuilds the collider. Of the colliders with a Bullet object of their
  // own, the static ones (and the ones the game moves) are watched: they are looked at only after
  // a watched transform moved, anywhere, since the last step, and then read again if theirs or a
  // parent's changed (a course standing still costs nothing here). A trigger a body carries is
  // read every step, as the body is. The poses are set once the bodies are done.
  for (Collider* c : retriggered_)
    if (c->isTrigger_ != c->appliedTrigger_ && (c->inBulletWorld_ || c->attached_)) Rebuild(*c);
  retriggered_.clear();
  scratchMoved_.clear();
  auto look = [&](Collider* c) {
    if (!c->inBulletWorld_) return;
    const std::uint64_t stamp = c->syncTransform_->worldStamp();
    if (stamp == c->syncedStamp_) return;
    c->syncedStamp_ = stamp;
    scratchMoved_.push_back(c);
  };
  const std::uint64_t changes = Transform::watchedChanges();
  if (changes != seenWatchedChanges_) {
    seenWatchedChanges_ = changes;
    for (Collider* c : colliders_) look(c);
  } else {
    for (Collider* c : carried_) look(c);
  }
  Flush();
  for (Rigidbody* rb : bodies_) {
    if (!rb->inBulletWorld_) continue;
    if (rb->isKinematic != rb->appliedKinematic_) {
      RebuildBody(*rb);  // a new broadphase group
      continue;
    }
    ApplyBodySettings(*rb, false);
    // A transform that has not changed since its pose was last compared or synced has the same
    // pose: the comparison would come out as it did then, and then it was the same.
    const Transform& t = rb->transform();
    const std::uint64_t stamp = t.worldStamp();
    if (stamp == rb->syncedStamp_) continue;
    Vec3 p;
    Quat q;
    WorldPose(t, p, q);
    const bool exact = !t.parent();
    if (SamePose(p, q, rb->syncedPos_, rb->syncedRot_, exact)) {
      rb->syncedStamp_ = stamp;
      continue;
    }
    // A pose that is not the same as itself (a NaN) is set again at every step, as it always was.
    rb->syncedStamp_ = (exact ? SameAsItself(p, q) : SamePose(p, q, p, q, false)) ? stamp : 0;
    btRigidBody& body = *rb->body_;
    const btTransform pose = bt::Pose(p + q * rb->centerOfMass, q);
    body.setWorldTransform(pose);
    if (!rb->isKinematic) {
      body.setInterpolationWorldTransform(pose);  // a teleport, not a motion
      world_->updateSingleAabb(&body);
    }
    body.activate(true);
    rb->syncedPos_ = p;
    rb->syncedRot_ = q;
  }
  for (Collider* c : scratchMoved_) {
    if (!c->inBulletWorld_) continue;
    Vec3 p;
    Quat q;
    WorldPose(c->transform(), p, q);
    if (SamePose(p, q, c->syncedPos_, c->syncedRot_, true)) continue;
    c->object_->setWorldTransform(bt::Pose(p + q * (c->appliedScale_ * c->center), q));
    world_->updateSingleAabb(c->object_.get());
    c->syncedPos_ = p;
    c->syncedRot_ = q;
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    if (!rb->inBulletWorld_ || rb->isKinematic) continue;
    const btRigidBody& body = *rb->body_;
    if (!body.isActive()) continue;
    const btTransform& pose = body.getWorldTransform();
    const Quat q = bt::FromBt(pose.getRotation());
    const Vec3 p = bt::FromBt(pose.getOrigin()) - q * rb->centerOfMass;
    Transform& t = rb->transform();
    rb->syncedPos_ = p;
    rb->syncedRot_ = q;
    if (!t.parent()) {
      t.SetLocalPosition(p);
      t.SetLocalRotation(q);
      // A root reads back exactly what was written: the same pose, unless it is not the same as
      // itself (a NaN).
      rb->syncedStamp_ = SameAsItself(p, q) ? t.changeStamp() : 0;
    } else {
      // Under a parent it reads back rounded: compared afresh at the next step.
      t.SetPosition(p);
      t.SetRotation(q);
      rb->syncedStamp_ = 0;
    }
  }
}

void PhysicsWorld::FixedStep(float dt) {
  ++stepCount_;
  Flush();
  EachListener([dt](StepListener& l) { l.BeforeStep(dt); });
  SyncFromTransforms();
  for (Rigidbody* rb : bodies_) {
    if (!rb->inBulletWorld_ || rb->isKinematic) continue;
    if (rb->pendingForce_ != Vec3(0.f)) rb->body_->applyCentralForce(bt::ToBt(rb->pendingForce_));
    if (rb->pendingTorque_ != Vec3(0.f)) rb->body_->applyTorque(bt::ToBt(rb->pendingTorque_));
    rb->pendingForce_ = rb->pendingTorque_ = Vec3(0.f);
  }
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  EachListener([dt](StepListener& l) { l.AfterStep(dt); });
  CollectContacts();
}

// ---------------------------------------------------------------- contacts

Collider* PhysicsWorld::ColliderById(std::uint32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void PhysicsWorld::CollectContacts() {
  auto resolve = [](const btCollisionObject* o, int index) -> Collider* {
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
    const btCompoundShape& compound = *rb->compound_;
    if (index < 0 || index >= compound.getNumChildShapes()) index = 0;
    if (compound.getNumChildShapes() == 0) return nullptr;
    return static_cast<Collider*>(compound.getChildShape(index)->getUserPointer());
  };
  scratchTriggers_.clear();
  scratchCollisions_.clear();
  std::vector<std::uint64_t>& nearTriggers = scratchNear_;
  nearTriggers.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    const btManifoldPoint* best = &m->getContactPoint(0);
    for (int j = 1; j < np; ++j)
      if (m->getContactPoint(j).getDistance() < best->getDistance()) best = &m->getContactPoint(j);
    // A contact begins when the shapes interpenetrate, and goes on while Bullet keeps a
    // point for the pair (within its breaking distance): a car pressed against a wall
    // or resting on a bay's edge does not flicker in and out.
    const bool touching = best->getDistance() < 0;
    Collider* a = resolve(m->getBody0(), best->m_index0);
    Collider* b = resolve(m->getBody1(), best->m_index1);
    if (!a || !b || a == b) continue;
    if (a->attached_ && a->attached_ == b->attached_) continue;  // two parts of one body
    const std::uint64_t key = PairKey(a->id_, b->id_);
    if (a->appliedTrigger_ || b->appliedTrigger_) {
      if (!a->attached_ && !b->attached_) continue;
      (touching ? scratchTriggers_ : nearTriggers).push_back(key);
      continue;
    }
    if (!touching && !std::binary_search(collisionPairs_.begin(), collisionPairs_.end(), key)) continue;
    auto velocityAt = [](const btCollisionObject* o, const btVector3& p) {
      const btRigidBody* body = btRigidBody::upcast(o);
      return body ? body->getVelocityInLocalPoint(p - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
    };
    const btVector3 point = (best->getPositionWorldOnA() + best->getPositionWorldOnB()) * 0.5f;
    const btVector3 rel = velocityAt(m->getBody0(), point) - velocityAt(m->getBody1(), point);
    scratchCollisions_.push_back({a->id_, b->id_, bt::FromBt(point), bt::FromBt(rel)});
  }
  for (std::uint64_t k : nearTriggers)
    if (std::binary_search(triggerPairs_.begin(), triggerPairs_.end(), k)) scratchTriggers_.push_back(k);

  // Triggers: enter, stay, exit by comparing with the last step (nothing to compare while no
  // trigger is touched, then or now).
  std::vector<std::uint64_t>& exits = scratchExits_;
  std::vector<std::uint64_t>& enters = scratchEnters_;
  std::vector<std::uint64_t>& stays = scratchStays_;
  exits.clear();
  enters.clear();
  stays.clear();
  if (!scratchTriggers_.empty() || !triggerPairs_.empty()) {
    std::sort(scratchTriggers_.begin(), scratchTriggers_.end());
    scratchTriggers_.erase(std::unique(scratchTriggers_.begin(), scratchTriggers_.end()), scratchTriggers_.end());
    std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), scratchTriggers_.begin(), scratchTriggers_.end(),
                        std::back_inserter(exits));
    std::set_difference(scratchTriggers_.begin(), scratchTriggers_.end(), triggerPairs_.begin(), triggerPairs_.end(),
                        std::back_inserter(enters));
    std::set_intersection(scratchTriggers_.begin(), scratchTriggers_.end(), triggerPairs_.begin(), triggerPairs_.end(),
                          std::back_inserter(stays));
    triggerPairs_.swap(scratchTriggers_);
  }

  // Collisions: a begin for each new pair, unless it broke only moments ago (nothing to do while
  // there is no contact, now, at the last step or lately broken).
  std::vector<PairEvent>& begins = scratchBegins_;
  begins.clear();
  if (!scratchCollisions_.empty() || !collisionPairs_.empty() || !endedAt_.empty()) {
    std::sort(scratchCollisions_.begin(), scratchCollisions_.end(),
              [](const PairEvent& x, const PairEvent& y) { return PairKey(x.a, x.b) < PairKey(y.a, y.b); });
    scratchCollisions_.erase(
        std::unique(scratchCollisions_.begin(), scratchCollisions_.end(),
                    [](const PairEvent& x, const PairEvent& y) { return PairKey(x.a, x.b) == PairKey(y.a, y.b); }),
        scratchCollisions_.end());
    std::vector<std::uint64_t>& current = scratchCurrent_;
    current.clear();
    for (const PairEvent& e : scratchCollisions_) {
      const std::uint64_t k = PairKey(e.a, e.b);
      current.push_back(k);
      if (std::binary_search(collisionPairs_.begin(), collisionPairs_.end(), k)) continue;
      auto it = endedAt_.find(k);
      if (it != endedAt_.end()) {
        endedAt_.erase(it);
        continue;
      }
      begins.push_back(e);
    }
    for (std::uint64_t k : collisionPairs_)
      if (!std::binary_search(current.begin(), current.end(), k)) endedAt_[k] = stepCount_;
    for (auto it = endedAt_.begin(); it != endedAt_.end();)
      it = stepCount_ - it->second > kContactGraceSteps ? endedAt_.erase(it) : std::next(it);
    collisionPairs_.swap(current);  // the old pairs become next step's scratch
  }

  // Most steps have nothing to tell: no call then.
  if (!exits.empty()) Report(exits, 0);
  if (!enters.empty()) Report(enters, 1);
  if (!stays.empty()) Report(stays, 2);
  if (!begins.empty()) ReportCollisions(begins);
}

void PhysicsWorld::Report(const std::vector<std::uint64_t>& keys, int kind) {
  std::vector<Ref<Component>>& receivers = scratchReceivers_;  // refilled for every side of every pair
  for (std::uint64_t k : keys) {
    Collider* a = ColliderById(KeyLow(k));
    Collider* b = ColliderById(KeyHigh(k));
    if (!a || !b) continue;  // one left while earlier reports ran
    for (int side = 0; side < 2; ++side) {
      Collider& self = side == 0 ? *a : *b;
      Collider& other = side == 0 ? *b : *a;
      ReceiversOf(self, self.attached_, receivers);
      for (auto& r : receivers) {
        Component* comp = r.get();
        // A receiver may have sent either collider away (and back, as a new pair).
        if (!comp || !comp->isActiveAndEnabled() || a->id_ != KeyLow(k) || b->id_ != KeyHigh(k)) continue;
        if (kind == 0)
          comp->OnTriggerExit(other);
        else if (kind == 1)
          comp->OnTriggerEnter(other);
        else
          comp->OnTriggerStay(other);
      }
    }
  }
}

void PhysicsWorld::ReportCollisions(const std::vector<PairEvent>& events) {
  std::vector<Ref<Component>>& receivers = scratchReceivers_;
  for (const PairEvent& e : events) {
    Collider* a = ColliderById(e.a);
    Collider* b = ColliderById(e.b);
    if (!a || !b) continue;
    for (int side = 0; side < 2; ++side) {
      Collider& self = side == 0 ? *a : *b;
      Collider& other = side == 0 ? *b : *a;
      Collision col;
      col.gameObject = &other.gameObject();
      col.collider = &other;
      col.point = e.point;
      col.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
      ReceiversOf(self, self.attached_, receivers);
      for (auto& r : receivers) {
        Component* comp = r.get();
        if (comp && comp->isActiveAndEnabled() && a->id_ == e.a && b->id_ == e.b) comp->OnCollisionEnter(col);
      }
    }
  }
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                bool hitTriggers) {
  const float len = glm::length(direction);
  if (len <= 0 || maxDistance <= 0) return std::nullopt;
  SyncFromTransforms();
  const Vec3 dir = direction / len;
  const btVector3 from = bt::ToBt(origin);
  const btVector3 to = bt::ToBt(origin + dir * maxDistance);
  ClosestRay cb(from, to);
  cb.m_collisionFilterGroup = kDynamicGroup;
  cb.m_collisionFilterMask = hitTriggers ? kAll : ~(kSensorGroup | kMovingSensorGroup);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.m_collisionObject) return std::nullopt;
  const btCollisionObject* o = cb.m_collisionObject;
  Collider* hit = nullptr;
  if (o->getUserIndex() == kColliderObject) {
    hit = static_cast<Collider*>(o->getUserPointer());
  } else if (o->getUserIndex() == kBodyObject) {
    const btCompoundShape& compound = *static_cast<Rigidbody*>(o->getUserPointer())->compound_;
    int i = cb.childIndex;
    if (i < 0 || i >= compound.getNumChildShapes()) i = 0;
    if (compound.getNumChildShapes() > 0) hit = static_cast<Collider*>(compound.getChildShape(i)->getUserPointer());
  }
  if (!hit) return std::nullopt;
  RaycastHit out;
  out.collider = hit;
  out.point = bt::FromBt(cb.m_hitPointWorld);
  out.normal = glm::normalize(bt::FromBt(cb.m_hitNormalWorld));
  out.distance = cb.m_closestHitFraction * maxDistance;
  return out;
}

}  // namespace cb
