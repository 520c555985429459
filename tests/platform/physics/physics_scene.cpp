/*
 * Builds the boxes and floor that the physics tests use, and keeps the contact log they read back
 * by count or as a folded sequence.
 */
#include "tests/platform/physics/physics_scene.h"

namespace cb::test {

CB_DEFINE_CLASS(ContactLog, cb::Component)

void ContactLog::Describe(ClassBuilder<ContactLog>&) {}

void ContactLog::Add(const char* kind, Collider& other) {
  entries.push_back({kind + other.gameObject().name, PhysicsWorld::Get().stepCount()});
}

// Whole strings are compared, so "hit:Crate" does not count an entry "hit:Crate2".
int ContactLog::Count(const std::string& what) const {
  int n = 0;
  for (const Entry& e : entries) n += e.what == what;
  return n;
}

// Only neighbours are compared, so a return is kept: enter, stay, stay, exit, enter folds to
// enter, stay, exit, enter.
std::vector<std::string> ContactLog::Folded() const {
  std::vector<std::string> out;
  for (const Entry& e : entries)
    if (out.empty() || out.back() != e.what) out.push_back(e.what);
  return out;
}

GameObject* MakeGround(float friction) {
  GameObject* g = Engine::Get().CreateObject("Ground");
  g->transform().SetLocalPosition(Vec3(0.f, -0.5f, 0.f));
  auto* box = g->AddComponent<BoxCollider>();
  box->size = Vec3(200.f, 1.f, 200.f);
  box->material.friction = friction;
  return g;
}

GameObject* MakeBox(const std::string& name, const Vec3& position, const Vec3& size, float mass, bool trigger) {
  GameObject* g = Engine::Get().CreateObject(name);
  g->transform().SetLocalPosition(position);
  if (mass > 0) g->AddComponent<Rigidbody>()->mass = mass;
  auto* box = g->AddComponent<BoxCollider>();
  box->size = size;
  box->SetTrigger(trigger);
  return g;
}

}  // namespace cb::test
