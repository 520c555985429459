#include "scenes/resources.h"

#include "platform/audio/audio_source.h"
#include "scenes/one_shot_sound.h"

namespace curbside {

namespace {

struct SoundResource {
  const char* name;  // the resource name is also the clip name
  float length;      // seconds
};

// Clicks and beeps are short; the crash and the pick-up ring a little longer.
constexpr SoundResource kSounds[] = {
    {"ButtonClick", 0.15f}, {"BeapSound", 0.3f}, {"StarSound", 0.6f}, {"CoinSound", 0.5f},
    {"ExplodeSound", 1.2f}, {"ButtonIn", 0.25f}, {"ButtonOut", 0.25f}, {"PickUp", 0.5f},
};

}  // namespace

void RegisterResources(cb::Engine& engine) {
  for (const SoundResource& s : kSounds)
    engine.RegisterResource(s.name, [s](cb::GameObject& obj) {
      auto* source = obj.AddComponent<cb::AudioSource>();
      source->clip = s.name;
      source->playOnAwake = true;
      obj.AddComponent<OneShotSound>()->length = s.length;
    });
}

float SoundLength(std::string_view resource) {
  for (const SoundResource& s : kSounds)
    if (resource == s.name) return s.length;
  return 0.f;
}

}  // namespace curbside
