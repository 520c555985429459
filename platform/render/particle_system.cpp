/*
 * Throws out short-lived child objects and moves them itself every update. Play creates the
 * pieces, each with a MeshRenderer, and notes their velocity and age in pieces_; Update ages,
 * moves and shrinks them, destroys those whose time is up and then drops their entries. Velocities
 * are in this object's space, so pieces in flight follow it when it moves or turns.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace cb {

CB_DEFINE_CLASS(ParticleSystem, Component)
void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
  c.field("burstCount", &ParticleSystem::burstCount)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("size", &ParticleSystem::size)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("color", &ParticleSystem::color)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .property("isAlive", [](const ParticleSystem& p) { return p.IsAlive(); })
      .property("particleCount", [](const ParticleSystem& p) { return p.particleCount(); })
      .op("Play", &ParticleSystem::Play);
}

void ParticleSystem::OnEnable() {
  // played_ stops a second automatic burst when the component is enabled again; an earlier call to
  // Play() uses it up too.
  if (playOnAwake && !played_) Play();
}

void ParticleSystem::Play() {
  played_ = true;
  Engine& engine = Engine::Get();
  // An unknown name gives null: the pieces are still created and live out their time, but are not
  // drawable.
  const auto shape = MeshLibrary::Get(mesh);
  for (int i = 0; i < burstCount; ++i) {
    // A direction on the upper half of the sphere, tilted towards the top.
    const float around = random::RangeFloat(0.f, 6.2831853f);
    // up is the height of a unit vector, from about 11.5 degrees above level (0.2) to straight up
    // (1), and side makes up the rest of its length: 0.6 up leaves 0.8 sideways.
    const float up = random::RangeFloat(0.2f, 1.f);
    const float side = std::sqrt(1.f - up * up);
    const Vec3 dir{std::cos(around) * side, up, std::sin(around) * side};
    GameObject* piece = engine.CreateObject(gameObject().name + "Piece", &gameObject());
    piece->transform().SetLocalScale(Vec3(size));
    piece->transform().SetLocalRotation(
        QuatFromEuler(Vec3(random::RangeFloat(0.f, 360.f), random::RangeFloat(0.f, 360.f), 0.f)));
    piece->AddComponent<MeshRenderer>(shape, color);
    pieces_.push_back(Piece{Ref<GameObject>(piece), dir * speed * random::RangeFloat(0.6f, 1.f), 0.f});
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  // Gravity points down in the world; the pieces move in this object's space.
  const Vec3 gravity = glm::conjugate(transform().rotation()) * Vec3(0.f, -9.81f * gravityModifier, 0.f);
  Engine& engine = Engine::Get();
  for (Piece& p : pieces_) {
    GameObject* obj = p.obj.get();
    // A piece destroyed elsewhere is skipped here and its entry dropped below.
    if (!obj) continue;
    p.age += dt;
    if (p.age >= lifetime) {
      engine.Destroy(obj);
      // An empty reference marks the entry for the erase after the loop; erasing here would upset
      // the iteration.
      p.obj = {};
      continue;
    }
    p.velocity += gravity * dt;
    obj->transform().SetLocalPosition(obj->transform().localPosition() + p.velocity * dt);
    // Age is below lifetime here, so the factor stays above zero and a lifetime of 0 never reaches
    // the division. A 0.15 piece a quarter through its life measures 0.1125.
    obj->transform().SetLocalScale(Vec3(size * (1.f - p.age / lifetime)));
  }
  pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return !p.obj.get(); }),
                pieces_.end());
}

void ParticleSystem::OnDestroy() { pieces_.clear(); }  // the pieces are children: they go with the object

}  // namespace cb
