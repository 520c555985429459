#pragma once
// A short text page over the menu (PRIVACY and TERMS on the settings page):
// a title, a few paragraphs, and a close button.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class Text;
}

class TextPage : public cb::Component {
  CB_COMPONENT(TextPage)
 public:
  cb::Ref<cb::Text> titleText;
  cb::Ref<cb::Text> bodyText;

  static const char* PrivacyText();
  static const char* TermsText();

  /// Shows the page with what the game keeps and who else may keep anything.
  void ShowPrivacy();
  /// Shows the page with the terms of use.
  void ShowTerms();
  void Hide();

 private:
  void Show(const std::string& title, const std::string& body);
};
