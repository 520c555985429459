/*
 * Decides, at one animation event, which single object of a lucky box becomes visible; the
 * controller's lucky pick goes before the box's own references.
 */
#include "results/anim_events.h"

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/ui/text.h"

namespace curbside {

CB_DEFINE_CLASS(AnimEvents, cb::Component)
void AnimEvents::Describe(cb::ClassBuilder<AnimEvents>& c) {
  c.field("reward", &AnimEvents::reward)
      .field("rewardtext", &AnimEvents::rewardtext)
      .op("RerwardOPen", &AnimEvents::RerwardOPen);
}

void AnimEvents::RerwardOPen() {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->lucky) {
    gm->ShowReward();
  } else if (cb::GameObject* picture = reward.get()) {
    // The message is reached only when no picture is set, so the two never show together.
    picture->SetActive(true);
  } else if (cb::Text* text = rewardtext.get()) {
    text->gameObject().SetActive(true);
  }
}

}  // namespace curbside
