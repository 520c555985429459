/*
 * Copies a score line to the clipboard and runs a short countdown on the caption. Share starts or
 * restarts the countdown, and Update puts the former caption back when it runs out.
 */
#include "menu/share_button.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/input/clipboard.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"

namespace curbside {

CB_DEFINE_CLASS(ShareButton, cb::Component)
void ShareButton::Describe(cb::ClassBuilder<ShareButton>& c) {
  c.field("caption", &ShareButton::caption)
      .field("copiedSeconds", &ShareButton::copiedSeconds)
      .op("Share", &ShareButton::Share);
}

std::string ShareButton::ShareLine() {
  return "I have parked my way to " + std::to_string(GameData::GetTotalScore()) +
         " points in Curbside. Can you park it better?";
}

void ShareButton::Share() {
  cb::Clipboard::SetText(ShareLine());
  cb::Text* t = caption.get();
  if (!t) return;
  // Saved only when no countdown is running: a second tap would otherwise keep "COPIED" as the
  // caption to restore.
  if (copiedLeft_ <= 0.f) restText_ = t->text;
  t->text = "COPIED";
  copiedLeft_ = copiedSeconds;
}

void ShareButton::Update() {
  if (copiedLeft_ <= 0.f) return;
  copiedLeft_ -= cb::Engine::Get().time().unscaledDeltaTime;
  if (copiedLeft_ > 0.f) return;
  if (cb::Text* t = caption.get()) t->text = restText_;
}

}  // namespace curbside
