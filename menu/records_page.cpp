/*
 * Fills a table of level records from GameData, then switches its own object on; Hide only
 * switches it off. The rows are parallel lists led by levelTexts, whose length sets how many
 * levels are written; where another list is shorter or has an empty entry, that cell is skipped.
 */
#include "menu/records_page.h"

#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"

namespace curbside {

CB_DEFINE_CLASS(RecordsPage, cb::Component)
void RecordsPage::Describe(cb::ClassBuilder<RecordsPage>& c) {
  c.field("levelTexts", &RecordsPage::levelTexts)
      .field("bestTexts", &RecordsPage::bestTexts)
      .field("starTexts", &RecordsPage::starTexts)
      .field("starIcons", &RecordsPage::starIcons)
      .field("currentMarks", &RecordsPage::currentMarks)
      .field("totalText", &RecordsPage::totalText)
      .op("Show", &RecordsPage::Show)
      .op("Hide", &RecordsPage::Hide);
}

void RecordsPage::Show() {
  // The level being played; a stored level that names no row marks level 1, as the game plays it.
  int current = GameData::GetLevel();
  // With ten rows, a stored 0 or 11 becomes 1, while 10 is kept.
  if (current < 1 || current > static_cast<int>(levelTexts.size())) current = 1;
  for (std::size_t i = 0; i < levelTexts.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    const bool open = GameData::IsLevelUnlock(level, 1);
    if (cb::Text* t = levelTexts[i].get()) t->text = "Level " + std::to_string(level);
    if (i < bestTexts.size())
      if (cb::Text* t = bestTexts[i].get()) t->text = open ? std::to_string(GameData::GetLevelBest(level, 1)) : "-";
    // Stars are written for locked levels too; only the best score turns into a dash.
    const int stars = GameData::GetCurrentLevelStar(level, 1);
    if (i < starTexts.size())
      if (cb::Text* t = starTexts[i].get()) t->text = std::to_string(stars) + "/3";
    if (i < starIcons.size())
      if (cb::Image* star = starIcons[i].get()) star->color.a = stars > 0 ? 1.f : 0.3f;  // faint: none won yet
    // Set on or off for every row, so the mark from an earlier opening goes out once the level has
    // changed.
    if (i < currentMarks.size())
      if (cb::Image* m = currentMarks[i].get()) m->gameObject().SetActive(level == current);
  }
  if (cb::Text* t = totalText.get()) t->text = "TOTAL " + std::to_string(GameData::GetTotalScore());
  gameObject().SetActive(true);
}

void RecordsPage::Hide() { gameObject().SetActive(false); }

}  // namespace curbside
