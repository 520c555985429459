/*
 * Compares the screen's shape with the last known one each frame and acts only on a change. Turned
 * then switches the overlay, tells listeners and may stop the clock. holding_ records that this
 * object stopped it, so the kept scale is put back only in that case.
 */
#include "ui/portrait_guard.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"

CB_DEFINE_CLASS(PortraitGuard, cb::Component)
void PortraitGuard::Describe(cb::ClassBuilder<PortraitGuard>& c) {
  c.field("overlay", &PortraitGuard::overlay).field("holdTime", &PortraitGuard::holdTime);
}

// A square screen counts as wide.
bool PortraitGuard::Upright() { return cb::Screen::height() > cb::Screen::width(); }

void PortraitGuard::Start() {
  if (cb::GameObject* o = overlay.get()) o->SetActive(false);
  // upright_ begins false, so this calls Turned only if the scene opens upright.
  Update();
}

void PortraitGuard::Update() {
  const bool upright = Upright();
  if (upright != upright_) Turned(upright);
}

void PortraitGuard::Turned(bool upright) {
  upright_ = upright;
  if (cb::GameObject* o = overlay.get()) o->SetActive(upright);
  if (upright) {
    onUpright.Invoke();
    if (holdTime && !holding_) {
      // Read after onUpright, so a scale set by its listeners is the one kept.
      keptScale_ = cb::Time::timeScale();
      cb::Time::SetTimeScale(0.f);
      holding_ = true;
    }
  } else if (holding_) {
    cb::Time::SetTimeScale(keptScale_);
    holding_ = false;
  }
}

void PortraitGuard::OnDestroy() {
  // Leaving the scene upright: the next one starts with the clock as it was.
  if (holding_) cb::Time::SetTimeScale(keptScale_);
  holding_ = false;
}
