#include "scenes/resources.h"

#include <cmath>

#include "level/hit_detector.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "cars/car_catalog.h"
#include "cars/car_factory.h"
#include "scenes/one_shot_sound.h"
#include "world/destroy_in_sec.h"
#include "world/player_collision.h"

namespace curbside {

namespace {

struct SoundResource {
  const char* name;  // the resource name is also the clip name
  float length;      // seconds
};

// Clicks and beeps are short; the crash and the pick-up ring a little longer.
constexpr SoundResource kSounds[] = {
    {"ButtonClick", 0.15f}, {"BeapSound", 0.3f}, {"StarSound", 0.6f},  {"CoinSound", 0.5f},
    {"ExplodeSound", 1.2f}, {"ButtonIn", 0.25f}, {"ButtonOut", 0.25f}, {"PickUp", 0.5f},
};

// A burst of bright blocks over the car with a bang; it removes itself.
void CompletionEffect(cb::GameObject& obj) {
  auto* bang = obj.AddComponent<cb::AudioSource>();
  bang->clip = "ExplodeSound";
  bang->playOnAwake = true;
  const cb::Color colours[] = {{1.f, 0.8f, 0.2f, 1.f}, {1.f, 0.4f, 0.2f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}};
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 1.047f;
    cb::GameObject* spark = cb::Engine::Get().CreateObject("Spark", &obj);
    spark->transform().SetLocalPosition(
        {std::sin(a) * 1.6f, 2.2f + 0.3f * static_cast<float>(i % 2), std::cos(a) * 1.6f});
    spark->transform().SetLocalScale(cb::Vec3(0.35f));
    spark->AddComponent<cb::MeshRenderer>(cb::MeshLibrary::Get("Box"), colours[i % 3]);
  }
  obj.AddComponent<DestroyInSec>();
}

}  // namespace

void RegisterLevelResources(cb::Engine& engine, const CarCatalog& cars) {
  engine.RegisterResource(kCompletionEffect, CompletionEffect);
  // The body's contacts arrive at the root, where both sensors listen.
  for (const CarSpec& carSpec : cars.cars()) {
    const std::string name = CarFactory::ResourceName(carSpec.mode, carSpec.number);
    engine.RegisterResource(name, [carSpec](cb::GameObject& root) {
      CarFactory::Build(root, carSpec);
      root.AddComponent<HitDetector>();
      root.AddComponent<PlayerCollision>();
    });
  }
}

// Gold splinters thrown out of a bursting lucky box; the box removes the spent copy with itself.
void CrateBurst(cb::GameObject& obj) {
  auto* burst = obj.AddComponent<cb::ParticleSystem>();
  burst->burstCount = 28;
  burst->lifetime = 1.1f;
  burst->speed = 4.5f;
  burst->size = 0.12f;
  burst->color = {1.f, 0.82f, 0.25f, 1.f};
}

void RegisterResources(cb::Engine& engine) {
  engine.RegisterResource(kCrateBurst, CrateBurst);
  for (const SoundResource& s : kSounds)
    engine.RegisterResource(s.name, [s](cb::GameObject& obj) {
      auto* source = obj.AddComponent<cb::AudioSource>();
      source->clip = s.name;
      source->playOnAwake = true;
      obj.AddComponent<OneShotSound>()->length = s.length;
    });
}

std::vector<std::string> SoundResourceNames() {
  std::vector<std::string> names;
  for (const SoundResource& s : kSounds) names.emplace_back(s.name);
  return names;
}

float SoundLength(std::string_view resource) {
  for (const SoundResource& s : kSounds)
    if (resource == s.name) return s.length;
  return 0.f;
}

}  // namespace curbside
