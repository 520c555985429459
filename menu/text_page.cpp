#include "menu/text_page.h"

#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

CB_DEFINE_CLASS(TextPage, cb::Component)
void TextPage::Describe(cb::ClassBuilder<TextPage>& c) {
  c.field("titleText", &TextPage::titleText)
      .field("bodyText", &TextPage::bodyText)
      .op("ShowPrivacy", &TextPage::ShowPrivacy)
      .op("ShowTerms", &TextPage::ShowTerms)
      .op("Hide", &TextPage::Hide);
}

const char* TextPage::PrivacyText() {
  return "Curbside keeps your progress on this device only: levels, stars, best scores, coins, the cars you "
         "unlocked and your sound and music settings. Nothing is sent anywhere by the game itself.\n\n"
         "When an ad network is connected, it shows the ads and has its own privacy policy, which says what "
         "it collects and how to opt out.";
}

const char* TextPage::TermsText() {
  return "Curbside is a game for fun. Coins, cars and levels have no value outside the game and cannot be "
         "exchanged for money.\n\n"
         "Removing the game or its data removes your progress for good. Ads, when shown, come from their "
         "network under its own terms.";
}

void TextPage::ShowPrivacy() { Show("PRIVACY", PrivacyText()); }
void TextPage::ShowTerms() { Show("TERMS OF USE", TermsText()); }
void TextPage::Hide() { gameObject().SetActive(false); }

void TextPage::Show(const std::string& title, const std::string& body) {
  if (cb::Text* t = titleText.get()) t->text = title;
  if (cb::Text* t = bodyText.get()) t->text = body;
  gameObject().SetActive(true);
}
