#pragma once
// TOP on the main menu: a page of the player's records, read from the store
// each time it opens: every level's best score and stars, the total score, and
// the level the player is on marked.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class Image;
class Text;
}  // namespace cb

namespace curbside {

class RecordsPage : public cb::Component {
  CB_COMPONENT(RecordsPage)
 public:
  /// One row a level, index 0 for level 1.
  std::vector<cb::Ref<cb::Text>> levelTexts;     // "Level 3"
  std::vector<cb::Ref<cb::Text>> bestTexts;      // its best score
  std::vector<cb::Ref<cb::Text>> starTexts;      // "2/3"
  std::vector<cb::Ref<cb::Image>> starIcons;     // faint until a star is won
  std::vector<cb::Ref<cb::Image>> currentMarks;  // shown on the level the player is on
  cb::Ref<cb::Text> totalText;

  /// Fills the rows from the store and shows the page (its own object).
  void Show();
  void Hide();
};

}  // namespace curbside
