/*
 * Reads Player afresh each frame; with none, the move and the spin are both skipped.
 */
#include "world/scs.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace curbside {

CB_DEFINE_CLASS(SCS, cb::Component)
void SCS::Describe(cb::ClassBuilder<SCS>& c) {
  c.field("Player", &SCS::Player).field("CloudsSpeed", &SCS::CloudsSpeed);
}

void SCS::Update() {
  cb::GameObject* p = Player.get();
  if (!p) return;
  cb::Transform& t = transform();
  t.SetPosition(p->transform().position());
  const float degrees = CloudsSpeed * cb::Time::deltaTime();
  // Multiplied on the right, so a tilted sky spins about its tilted axis; CloudsSpeed 2 over 0.5 s
  // adds 1 degree.
  t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), cb::kUp));
}

}  // namespace curbside
