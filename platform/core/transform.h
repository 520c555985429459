#pragma once
// Position, rotation and scale of an object relative to its parent.
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace cb {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition{0.f};
  Quat localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale{1.f};

  /// Local Euler angles in degrees (Z, then X, then Y).
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
  void SetLocalEulerAngles(const Vec3& deg) { localRotation = QuatFromEuler(deg); }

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

  Mat4 LocalToWorld() const;
  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace cb
