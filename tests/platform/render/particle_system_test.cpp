/*
 * Runs particle bursts through engine time with no renderer, looking at the pieces as child
 * objects of the emitter. One test follows a burst from start to end, the other holds it back
 * until asked.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"

namespace cb {
namespace {

TEST(ParticleSystemTest, ABurstFliesUpShrinksAndIsGoneAfterItsLifetime) {
  Engine engine;
  random::Seed(7);
  GameObject* fx = engine.CreateObject("fx");
  fx->transform().SetLocalPosition(Vec3{0.f, 2.f, 0.f});
  auto* ps = fx->AddComponent<ParticleSystem>();  // plays at once: the object is active
  ps->lifetime = 0.5f;
  EXPECT_EQ(ps->particleCount(), ps->burstCount);
  EXPECT_TRUE(ps->IsAlive());

  engine.RunFor(0.25);
  for (Transform* piece : fx->transform().children()) {
    EXPECT_GT(glm::length(piece->localPosition()), 0.05f) << "thrown out";
    EXPECT_LT(piece->localScale().x, ps->size);
    EXPECT_NE(piece->gameObject().GetComponent<MeshRenderer>(), nullptr);
  }
  // 0.51 seconds in all, just past the lifetime. The children are counted one frame later.
  engine.RunFor(0.26);
  EXPECT_FALSE(ps->IsAlive());
  engine.RunFrames(1);
  EXPECT_EQ(fx->transform().childCount(), 0);

  ps->Play();  // again, on demand
  EXPECT_TRUE(ps->IsAlive());
}

TEST(ParticleSystemTest, WithoutPlayOnAwakeNothingFliesUntilPlay) {
  Engine engine;
  GameObject* fx = engine.CreateObject("fx");
  // Adding the component to an active object plays at once, so the object is switched off until
  // playOnAwake has been cleared.
  fx->SetActive(false);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  fx->SetActive(true);
  engine.RunFrames(2);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(fx->transform().childCount(), 0);
}

}  // namespace
}  // namespace cb
