#pragma once
// One button of the level list: shows its level number, whether the level is
// locked (with the rewarded videos that unlock it), the stars earned and the
// best score, and passes its click to the menu.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace curbside {

class LevelButtons : public cb::Component {
  CB_COMPONENT(LevelButtons)
 public:
  std::vector<cb::Ref<cb::GameObject>> stars;
  cb::Ref<cb::GameObject> lockObj;
  cb::Ref<cb::GameObject> unlockObj;
  cb::Ref<cb::Text> levelText;
  cb::Ref<cb::Text> levelBest;
  int levelNo = 1;
  cb::Ref<cb::Text> watchText;

  /// Refreshes the stars and the lock look, then listens to the button on its object.
  void Start() override;
  /// Passes the click to the menu (its slot, else one found in the scene) and logs "OnClick".
  void OnLevelClick(int level);
  /// Refreshes the lock look, the captions and the video count.
  void CheckLock();
  /// Calls CheckLock(); the mode is not used.
  void OnModeChage(int modeNo);

 private:
  void SetStar();
};

}  // namespace curbside
