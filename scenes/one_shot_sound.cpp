/*
 * Start launches a coroutine that sleeps for length seconds of real time, then asks the engine to
 * destroy the owning object, this component included.
 */
#include "scenes/one_shot_sound.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace curbside {

CB_DEFINE_CLASS(OneShotSound, cb::Component)
void OneShotSound::Describe(cb::ClassBuilder<OneShotSound>& c) { c.field("length", &OneShotSound::length); }

void OneShotSound::Start() { StartRoutine(RemoveWhenDone()); }

cb::Routine OneShotSound::RemoveWhenDone() {
  co_await cb::WaitRealtime(length);
  cb::Engine::Get().Destroy(&gameObject());
}

}  // namespace curbside
