#pragma once
// SHARE on the main menu: puts a line with the player's total score on the
// clipboard, and says so on the button itself ("COPIED") for a second.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class Text;
}

class ShareButton : public cb::Component {
  CB_COMPONENT(ShareButton)
 public:
  /// The button's caption, which shows "COPIED" for a moment.
  cb::Ref<cb::Text> caption;
  /// How long "COPIED" stays, in seconds of real time (the menu may be paused).
  float copiedSeconds = 1.f;

  /// The line put on the clipboard, with the stored total score.
  static std::string ShareLine();
  /// Copies the line and shows "COPIED".
  void Share();
  void Update() override;

 private:
  std::string restText_;
  float copiedLeft_ = 0.f;
};
