/*
 * Hands its own object to the engine for delayed destruction as soon as it awakes.
 */
#include "world/destroy_in_sec.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace curbside {

CB_DEFINE_CLASS(DestroyInSec, cb::Component)
void DestroyInSec::Describe(cb::ClassBuilder<DestroyInSec>& /*c*/) {}

void DestroyInSec::Awake() { cb::Engine::Get().Destroy(&gameObject(), 2.f); }

}  // namespace curbside
