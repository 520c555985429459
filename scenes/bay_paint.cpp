#include "scenes/bay_paint.h"

#include <algorithm>

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"

namespace curbside {

CB_DEFINE_CLASS(BayPaint, cb::Component)
void BayPaint::Describe(cb::ClassBuilder<BayPaint>& c) {
  c.field("fill", &BayPaint::fill).property("shown", [](const BayPaint& b) { return b.shown(); });
}

void BayPaint::Apply() {
  float gauge = 0.f;
  if (GameManager* gm = GameManager::instance.get())
    if (cb::Image* image = gm->parkingImage.get())
      if (image->gameObject().activeInHierarchy()) gauge = std::clamp(image->fillAmount, 0.f, 1.f);
  // The gauge moves in steps; the paint follows smoothly.
  const float rate = 4.f * cb::Time::deltaTime();
  shown_ += std::clamp(gauge - shown_, -rate, rate);
  cb::GameObject* g = fill.get();
  auto* r = g ? g->GetComponent<cb::MeshRenderer>() : nullptr;
  if (!r) return;
  const cb::Vec3 base{colour}, bright = glm::mix(base, cb::Vec3{0.55f, 1.f, 0.6f}, 0.6f);
  r->material.color = cb::Color{glm::mix(base, bright, shown_), 1.f};
  r->material.emission = cb::Color{bright * (0.9f * shown_), 1.f};
}

}  // namespace curbside
