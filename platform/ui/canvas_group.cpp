/*
 * Settles a subtree's fade and pointer access by walking from the object up through its parents,
 * skipping disabled groups.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(CanvasGroup, Component)
void CanvasGroup::Describe(ClassBuilder<CanvasGroup>& c) {
  c.field("alpha", &CanvasGroup::alpha).field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// Alphas multiply on the way up: 0.5 on a panel and 0.5 on its page give 0.25.
float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
  float a = 1.f;
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) a *= g->alpha;
  return a;
}

// One blocking group decides, so an inner group cannot reopen what an outer one closed.
bool CanvasGroup::ReceivesPointer(const GameObject& obj) {
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace cb
