/*
 * Turns the children of an object into physics debris, throws them once and then removes them
 * frame by frame. Awake fills debrisList, which explode and Update then work through. Taps and
 * ExplodeNow pass the isExplode check and contacts come through Struck, but all of them end in
 * explode, where hit allows a single burst. The burst schedules startCleanup, whose cleanup flag
 * lets Update begin. The object stays alive until the list is empty, because its own Update does
 * the removing.
 */
#include "results/exploder.h"

#include <algorithm>

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/store/store.h"
#include "results/pickup_sound.h"

namespace curbside {

CB_DEFINE_CLASS(exploder, cb::Component)
void exploder::Describe(cb::ClassBuilder<exploder>& c) {
  using E = exploder;
  // physicsMat is exposed only as whether a material is set. startCleanup has to stay registered
  // under this exact name, because explode schedules it by name.
  c.field("Note", &E::Note)
      .property("physicsMat", [](const E& e) { return e.physicsMat.has_value(); })
      .field("debrisForce", &E::debrisForce)
      .field("debrisForceRadius", &E::debrisForceRadius)
      .field("particlesEmitter", &E::particlesEmitter)
      .field("particleEmitterOffset", &E::particleEmitterOffset)
      .field("waitBeforeCleanup", &E::waitBeforeCleanup)
      .field("deleteOutOfViewDebris", &E::deleteOutOfViewDebris)
      .field("shrinkDebris", &E::shrinkDebris)
      .field("shrinkWhileMoving", &E::shrinkWhileMoving)
      .field("debrisList", &E::debrisList)
      .field("hit", &E::hit)
      .field("cleanup", &E::cleanup)
      .field("particlesEmitterObj", &E::particlesEmitterObj)
      .field("particles", &E::particles)
      .field("isExplode", &E::isExplode)
      .field("rewardNo", &E::rewardNo)
      .op("ExplodeNow", &E::ExplodeNow)
      .op("explode", &E::explode)
      .op("startCleanup", &E::startCleanup);
}

namespace {

// The pieces stay put until the burst and weigh next to nothing, so the burst
// throws them far whatever their size.
constexpr float kDebrisMass = 0.00001f;

// The outline of a piece for its collider: the corners of its own mesh (each once; a
// flat-shaded mesh repeats them face by face), or the unit cube without one.
std::vector<cb::Vec3> HullOf(const cb::GameObject& piece) {
  std::vector<cb::Vec3> points;
  if (const auto* r = piece.GetComponent<cb::MeshRenderer>(); r && r->mesh)
    for (const cb::Vertex& v : r->mesh->vertices()) points.push_back(v.position);
  auto less = [](const cb::Vec3& a, const cb::Vec3& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  };
  // std::unique drops only neighbouring repeats, so equal corners must first be sorted side by
  // side. A flat-shaded cube with 24 vertices comes down to 8 points.
  std::sort(points.begin(), points.end(), less);
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

// Renderers on the piece's children count too. A piece with no renderer at all counts as unseen,
// so with deleteOutOfViewDebris on it goes in the first cleanup frame.
bool SeenByAnyCamera(const cb::GameObject& piece) {
  for (const cb::MeshRenderer* r : piece.GetComponentsInChildren<cb::MeshRenderer>())
    if (r->IsSeenByAnyCamera()) return true;
  return false;
}

}  // namespace

void exploder::Awake() {
  if (!gameObject().GetComponent<cb::Collider>()) gameObject().AddComponent<cb::SphereCollider>()->SetTrigger(true);
  // Copied first: the list of children is not touched, but components are added as we go.
  const std::vector<cb::Transform*> children = transform().children();
  for (cb::Transform* t : children) {
    cb::GameObject& piece = t->gameObject();
    debrisList.emplace_back(&piece);
    auto* body = piece.GetComponent<cb::Rigidbody>();
    if (!body) body = piece.AddComponent<cb::Rigidbody>();
    body->mass = kDebrisMass;
    body->isKinematic = true;
    // A piece that brings its own collider keeps it as it is: no hull, no physicsMat and no
    // switching off here.
    if (piece.GetComponent<cb::Collider>()) continue;
    auto* hull = piece.AddComponent<cb::MeshCollider>();
    hull->convex = true;
    hull->points = HullOf(piece);
    if (physicsMat) hull->material = *physicsMat;
    // Kept off so the packed pieces take no part in collisions while the box is whole; explode
    // switches it on.
    hull->SetEnabled(false);
  }
}

void exploder::PlaySound() const {
  // With no stored setting the default is an empty string, which is not "On", so the box bursts
  // silently.
  if (cb::store::Current().GetString("Sound", "") == "On") curbside::PlayPickupSound("ExplodeSound");
}

void exploder::OnMouseDown() {
  if (isExplode) return;
  PlaySound();
  if (GameManager* gm = GameManager::instance.get()) gm->ShowRewards(rewardNo);
  isExplode = true;
  explode(transform().position());
}

void exploder::ExplodeNow() {
  if (isExplode) return;
  PlaySound();
  isExplode = true;
  explode(transform().position());
}

void exploder::Struck(const cb::GameObject& other) {
  // The burst centre is the midpoint between the two objects, not the real contact point: a box at
  // x = 0 struck by an object at x = 2 bursts from x = 1.
  explode((other.transform().position() + transform().position()) * 0.5f);
}

void exploder::OnCollisionEnter(const cb::Collision& collision) {
  if (collision.gameObject) Struck(*collision.gameObject);
}

void exploder::OnTriggerEnter(cb::Collider& other) { Struck(other.gameObject()); }

void exploder::explode(cb::Vec3 colPos) {
  // Later contacts and taps stop here, so the pieces are thrown, the effect copied and the cleanup
  // scheduled only once.
  if (hit) return;
  hit = true;
  for (std::size_t i = debrisList.size(); i-- > 0;) {
    cb::GameObject* piece = debrisList[i].get();
    if (!piece) continue;
    if (auto* body = piece->GetComponent<cb::Rigidbody>()) {
      // The hold must be lifted before the force is added, since a kinematic body ignores forces.
      // The default debrisForce of 1 gives a force of 0.02.
      body->isKinematic = false;
      body->AddExplosionForce(debrisForce / 50.f, colPos, debrisForceRadius);
    }
    if (auto* hull = piece->GetComponent<cb::MeshCollider>()) hull->SetEnabled(true);
    // Off the box, where it stands: the piece keeps its place, turn and size in the world.
    cb::Transform& t = piece->transform();
    // The world values must be read before SetParent changes the parent. Without a parent, local
    // and world values are the same, so writing them back restores the piece: local scale 0.5 in a
    // box of scale 2 is written back as 1.
    const cb::Vec3 position = t.position();
    const cb::Quat rotation = t.rotation();
    const cb::Vec3 scale = t.lossyScale();
    t.SetParent(nullptr);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
  }
  if (!particlesEmitter.empty()) {
    cb::GameObject* copy = cb::Engine::Get().Instantiate(
        particlesEmitter, transform().position() + particleEmitterOffset, transform().rotation());
    particlesEmitterObj = copy;
    particles = copy ? copy->GetComponentInChildren<cb::ParticleSystem>(true) : nullptr;
  }
  Invoke("startCleanup", waitBeforeCleanup);
}

void exploder::startCleanup() { cleanup = true; }

void exploder::Update() {
  if (!cleanup) return;
  cb::Engine& engine = cb::Engine::Get();
  // The share of its size a piece loses this frame, capped at 1 so that a long frame cannot make
  // the scale negative. At 60 frames a second it is about 0.013, and a piece of scale 1 takes
  // nearly 6 seconds to get down to 0.01.
  const float t = std::clamp(cb::Time::deltaTime() * 0.8f, 0.f, 1.f);
  auto removeAt = [&](std::size_t i) {
    engine.Destroy(debrisList[i].get());
    debrisList.erase(debrisList.begin() + static_cast<std::ptrdiff_t>(i));
  };
  // Runs from the back, so that erasing entry i does not shift the entries still to be visited.
  for (std::size_t i = debrisList.size(); i-- > 0;) {
    cb::GameObject* piece = debrisList[i].get();
    if (!piece) {  // taken away by something else
      debrisList.erase(debrisList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    bool shrink = shrinkWhileMoving;
    auto* body = piece->GetComponent<cb::Rigidbody>();
    // A piece without a body, or one already held, counts as settled, and shrinkDebris applies to
    // it; a flying piece shrinks only with shrinkWhileMoving.
    if (!body || body->isKinematic) {
      shrink = shrinkWhileMoving || shrinkDebris;
    } else if (glm::length(body->velocity()) < 0.01f) {
      // At rest: held from now on; it starts to shrink in the next frame.
      body->isKinematic = true;
      // A settled piece stops colliding, so pieces still in flight pass through it.
      if (auto* hull = piece->GetComponent<cb::MeshCollider>()) hull->SetEnabled(false);
    }
    const bool outOfView = deleteOutOfViewDebris && !SeenByAnyCamera(*piece);
    if (shrink) {
      const float s = piece->transform().localScale().x;
      // Each step takes a share of what is left, so the scale would only creep towards zero; this
      // limit is what ends the shrinking.
      if (s <= 0.01f) {
        removeAt(i);
        continue;
      }
      piece->transform().SetLocalScale(cb::Vec3(s - s * t));
      if (outOfView) removeAt(i);
    } else if (outOfView) {
      removeAt(i);
    }
  }
  // A box without children has an empty list from the start, so it gets here in the first Update
  // after startCleanup.
  if (!debrisList.empty()) return;
  if (!particlesEmitter.empty()) {
    const cb::ParticleSystem* p = particles.get();
    if (!p || !p->IsAlive()) engine.Destroy(particlesEmitterObj.get());
  }
  engine.Destroy(&gameObject());
}

}  // namespace curbside
