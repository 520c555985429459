#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace cb {

Transform::Transform(GameObject& owner) : owner_(owner) { Touch(); }

void Transform::Watch(int delta) {
  for (Transform* t = this; t; t = t->parent_)
    t->watched_ = static_cast<std::uint32_t>(static_cast<int>(t->watched_) + delta);
}

void Transform::SetParent(Transform* parent) {
  if (parent == parent_ || parent == this) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    if (watched_) parent_->Watch(-static_cast<int>(watched_));
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (watched_) parent_->Watch(static_cast<int>(watched_));
  }
  Touch();
  owner_.RefreshActive();
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->owner_.name == childName) return c;
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

const Mat4& Transform::WorldMatrix() const {
  // Kept until this transform or a parent changes: a wheel's position, read by the camera, the
  // lights and the effects every frame, would otherwise multiply out the whole chain each time.
  const std::uint64_t stamp = worldStamp();
  if (stamp == worldCacheStamp_) return worldCache_;
  Mat4 local =
      glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.f), localScale_);
  worldCache_ = parent_ ? parent_->WorldMatrix() * local : local;
  worldCacheStamp_ = stamp;
  return worldCache_;
}

const Mat4& Transform::WorldToLocal() const {
  // Kept like LocalToWorld: an agent placed under a course root every step would otherwise
  // invert the root's unchanging matrix each time.
  const std::uint64_t stamp = worldStamp();
  if (stamp != inverseCacheStamp_) {
    inverseCache_ = glm::inverse(WorldMatrix());
    inverseCacheStamp_ = stamp;
  }
  return inverseCache_;
}

Vec3 Transform::ChildPosition() const { return Vec3(parent_->WorldMatrix() * Vec4(localPosition_, 1.f)); }

void Transform::SetPosition(const Vec3& world) {
  SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocal() * Vec4(world, 1.f)) : world);
}

Quat Transform::ChildRotation() const { return parent_->rotation() * localRotation_; }

void Transform::SetRotation(const Quat& world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.f)); }

}  // namespace cb
