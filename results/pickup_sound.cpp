/*
 * Creates the sound object and stops if none was made; with no tagged camera it stays where it was
 * created.
 */
#include "results/pickup_sound.h"

#include "platform/core/engine.h"

namespace curbside {

void PlayPickupSound(const char* resource) {
  cb::Engine& engine = cb::Engine::Get();
  cb::GameObject* sound = engine.Instantiate(resource);
  if (!sound) return;
  if (cb::GameObject* cam = engine.FindWithTag("MainCamera"))
    sound->transform().SetPosition(cam->transform().position());
}

}  // namespace curbside
