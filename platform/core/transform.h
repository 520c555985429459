#pragma once
// Position, rotation and scale of an object relative to its parent.
//
// Change counting: every change to a transform (a setter that changes a value,
// or a re-parent) gives it a new stamp from one counter that only goes up, so a
// stamp read again tells whether anything moved. worldStamp() is the newest
// stamp on the way to the root: it changes when the transform or any parent
// changed.
//
// Watching: a transform watched (Watch(+1)) by something that must notice its
// world place changing, the physics world for a collider with a Bullet object
// of its own, counts its watchers and those of everything below it. A change to
// a transform with watchers, itself or below, bumps watchedChanges(): while it
// stands still, no watched transform has moved anywhere, and a physics step
// reads none of them.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace cb {

class GameObject;

class alignas(64) Transform {
 public:
  explicit Transform(GameObject& owner);

  GameObject& gameObject() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  // A value written again as it was is no change (compared as bytes: a NaN that stays too).
  void SetLocalPosition(const Vec3& p) { Set(localPosition_, p); }
  void SetLocalRotation(const Quat& q) { Set(localRotation_, q); }
  void SetLocalScale(const Vec3& s) { Set(localScale_, s); }

  /// Local Euler angles in degrees (Z, then X, then Y).
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(QuatFromEuler(deg)); }

  /// Parent's transform, or nullptr for a root.
  Transform* parent() const { return parent_; }
  /// Re-parents; keeps the local values (the object moves with its new parent).
  /// Updates the active-in-hierarchy state of the subtree.
  void SetParent(Transform* parent);
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  Transform& root();

  Mat4 LocalToWorld() const { return WorldMatrix(); }
  // A root's world place is its local one, asked for many times a frame (the car is a root):
  // no call for it.
  Vec3 position() const { return parent_ ? ChildPosition() : localPosition_; }
  void SetPosition(const Vec3& world);
  Quat rotation() const { return parent_ ? ChildRotation() : localRotation_; }
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  /// This transform's stamp: new after each change to its local values or its parent.
  std::uint64_t changeStamp() const { return stamp_; }
  /// The newest change stamp of this transform and its parents.
  std::uint64_t worldStamp() const {
    std::uint64_t newest = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_)
      if (p->stamp_ > newest) newest = p->stamp_;
    return newest;
  }

  /// One more (+1) or one fewer (-1) watcher of this transform's world place (counted here and
  /// in every parent).
  void Watch(int delta);
  /// Watchers of this transform and of everything below it.
  std::uint32_t watchers() const { return watched_; }
  /// Goes up with every change to a transform that has watchers (itself or below).
  static std::uint64_t watchedChanges() { return watchedChanges_; }

 private:
  Vec3 ChildPosition() const;  // position() and rotation() under a parent
  Quat ChildRotation() const;
  static inline std::uint64_t watchedChanges_ = 0;
  static inline std::uint64_t lastStamp_ = 0;  // the newest stamp handed out
  template <class V>
  void Set(V& field, const V& value) {
    if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
    field = value;
    Touch();
  }
  const Mat4& WorldMatrix() const;   // LocalToWorld as kept, read where it stands
  const Mat4& WorldToLocal() const;  // the inverse of LocalToWorld, kept the same way
  // A new stamp now. In the header: every setter that changes a value calls it (the wheels and
  // the car's body, several times a frame).
  void Touch() {
    stamp_ = ++lastStamp_;
    if (watched_) ++watchedChanges_;
  }
  friend class GameObject;
  friend class Engine;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::uint64_t stamp_ = 0;
  std::uint32_t watched_ = 0;
  GameObject& owner_;
  std::vector<Transform*> children_;
  // LocalToWorld as last worked out, and the worldStamp it was worked out at (none yet: stamps
  // start at 1).
  mutable Mat4 worldCache_{1.f};
  mutable std::uint64_t worldCacheStamp_ = 0;
  mutable Mat4 inverseCache_{1.f};
  mutable std::uint64_t inverseCacheStamp_ = 0;
};

}  // namespace cb
