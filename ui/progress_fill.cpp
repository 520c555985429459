/*
 * Adds up scaled frame time and shows it as a share of the set duration.
 */
#include "ui/progress_fill.h"

#include <algorithm>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

CB_DEFINE_CLASS(ProgressFill, cb::Component)
void ProgressFill::Describe(cb::ClassBuilder<ProgressFill>& c) {
  c.field("bar", &ProgressFill::bar).field("seconds", &ProgressFill::seconds);
}

void ProgressFill::Update() {
  elapsed_ += cb::Time::deltaTime();
  // With seconds at 2, 0.5 s gives 0.25; zero or less shows a full bar.
  if (cb::Image* b = bar.get()) b->fillAmount = seconds > 0.f ? std::min(1.f, elapsed_ / seconds) : 1.f;
}
