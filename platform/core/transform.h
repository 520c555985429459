#pragma once
// Position, rotation and scale of an object relative to its parent.
//
// Change counting: every change to a transform (a setter, a re-parent, or a
// direct write to the local fields, noticed the next time anyone asks) gives it
// a new stamp from one counter that only goes up, so a stamp read again tells
// whether anything moved. worldStamp() is the newest stamp on the way to the
// root: it changes when the transform or any parent changed. The physics world
// reads it to leave unmoved colliders alone.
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

  Vec3 localPosition{0.f};
  Quat localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale{1.f};

  /// Local Euler angles in degrees (Z, then X, then Y).
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
  void SetLocalEulerAngles(const Vec3& deg) {
    localRotation = QuatFromEuler(deg);
    Touch();
  }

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

  /// This transform's stamp: new after each change to its local values or its parent.
  std::uint64_t changeStamp() const {
    if (scanning_ && scannedIn_ == scan_) return stamp_;
    CompareLocals();
    return stamp_;
  }
  /// The newest change stamp of this transform and its parents.
  std::uint64_t worldStamp() const {
    if (scanning_) return ScannedWorldStamp();
    std::uint64_t newest = changeStamp();
    for (const Transform* p = parent_; p; p = p->parent_) {
      const std::uint64_t s = p->changeStamp();
      if (s > newest) newest = s;
    }
    return newest;
  }

  /// While one lives, and nothing writes to transforms, each transform's local values are
  /// compared once: a parent shared by many colliders is read once a step, not once for each.
  class StampScan {
   public:
    StampScan() {
      ++scan_;
      scanning_ = true;
    }
    ~StampScan() { scanning_ = false; }
    /// t.worldStamp(), for a caller that knows it is inside this scan.
    std::uint64_t WorldStamp(const Transform& t) const { return t.ScannedWorldStamp(); }
    StampScan(const StampScan&) = delete;
    StampScan& operator=(const StampScan&) = delete;
  };

 private:
  static inline std::uint64_t scan_ = 0;
  static inline bool scanning_ = false;
  const Mat4& WorldToLocal() const;  // the inverse of LocalToWorld, kept the same way
  void Touch() const;                // a new stamp now
  void Restamp() const;              // the local values changed: remember them, and a new stamp
  void CompareLocals() const {
    // The bytes, not the numbers: cheaper, and a NaN that stays is no change. The three local
    // fields lie one after the other (floats, no padding), and so do the three seen ones: one
    // compare of all forty bytes, which a physics step makes for every collider.
    if (std::memcmp(&localPosition, &seenPosition_, kLocalBytes) != 0) Restamp();
  }
  static constexpr std::size_t kLocalBytes = sizeof(Vec3) + sizeof(Quat) + sizeof(Vec3);
  // Within a scan, each transform's world stamp is worked out once: its own compared, its
  // parent's read from the parent (worked out once too), so colliders that share a parent
  // walk up only as far as the first one already seen.
  std::uint64_t ScannedWorldStamp() const {
    if (scannedIn_ == scan_) return scannedWorld_;
    CompareLocals();
    std::uint64_t newest = stamp_;
    if (parent_) {
      const std::uint64_t s = parent_->scannedIn_ == scan_ ? parent_->scannedWorld_ : parent_->ScanUp();
      if (s > newest) newest = s;
    }
    scannedIn_ = scan_;
    scannedWorld_ = newest;
    return newest;
  }
  // ScannedWorldStamp out of line, for a parent not seen yet in this scan (rare: parents are
  // shared), so that the step's loop stays short.
  std::uint64_t ScanUp() const;
  friend class GameObject;
  friend class Engine;
  // What a physics step reads of every collider's transform, kept together after the local
  // values: with the transform on a cache line's start, the whole of it is two lines.
  Transform* parent_ = nullptr;
  // The local values as last seen by changeStamp(), and the stamp they were given.
  mutable Vec3 seenPosition_{0.f};
  mutable Quat seenRotation_{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 seenScale_{1.f};
  mutable std::uint64_t stamp_ = 0;
  mutable std::uint64_t scannedIn_ = 0;     // the scan that last compared it
  mutable std::uint64_t scannedWorld_ = 0;  // its world stamp in that scan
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
