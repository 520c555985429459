#pragma once
// The system clipboard: text put there can be pasted in other programs. Where
// there is no window system (headless runs, tests) the text is kept in the
// process only, so the game reads back what it put.
#include <string>

namespace cb {

class Clipboard {
 public:
  /// Puts `text` on the clipboard; false when the system refused it (the process keeps it anyway).
  static bool SetText(const std::string& text);
  /// What was last put there by SetText.
  static const std::string& LastText();
};

}  // namespace cb
