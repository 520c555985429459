#pragma once
// exploder: a breakable box. Its direct children are the pieces it breaks
// into: at creation each gets a held (kinematic) rigid body and, if it has no
// collider, a convex collider that waits switched off. A tap on the box tells
// the level controller which box was picked and bursts it; anything that
// strikes the box or enters its volume bursts it without a word to anyone.
// After the burst the pieces fly, then settle, shrink away or vanish out of
// sight, and the box removes itself once the last piece is gone.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/collider.h"

namespace cb {
class ParticleSystem;
}

namespace curbside {

class exploder : public cb::Component {
  CB_COMPONENT(exploder)
 public:
  std::string Note = "Give the box a trigger volume and put the debris meshes inside it as its children.";
  /// Friction material of the colliders added to the pieces; none keeps the collider's default.
  std::optional<cb::PhysicMaterial> physicsMat;
  float debrisForce = 1.f;  // divided by 50 at the burst
  float debrisForceRadius = 3.f;
  /// Resource name of the effect copied at the burst; empty: none.
  std::string particlesEmitter;
  cb::Vec3 particleEmitterOffset{0.f, 1.f, 0.f};
  float waitBeforeCleanup = 5.f;
  bool deleteOutOfViewDebris = true;
  bool shrinkDebris = true;
  bool shrinkWhileMoving = false;
  std::vector<cb::Ref<cb::GameObject>> debrisList;
  bool hit = false;
  bool cleanup = false;
  cb::Ref<cb::GameObject> particlesEmitterObj;
  cb::Ref<cb::ParticleSystem> particles;
  bool isExplode = false;
  int rewardNo = 0;  // this box's number, 1 to 3

  /// Prepares the box and its pieces (needs its children in place: build the box in one batch).
  void Awake() override;
  void Update() override;
  /// A tap on the box's collider.
  void OnMouseDown() override;
  void OnCollisionEnter(const cb::Collision& collision) override;
  void OnTriggerEnter(cb::Collider& other) override;

  /// Bursts the box as a tap does (with its sound), without telling the controller.
  void ExplodeNow();
  /// Bursts the box once: the pieces are thrown from `colPos` (a world position).
  void explode(cb::Vec3 colPos);
  /// The timed call "startCleanup": the pieces start to settle and go.
  void startCleanup();

 private:
  void PlaySound() const;
  void Struck(const cb::GameObject& other);
};

}  // namespace curbside
