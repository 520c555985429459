#pragma once
// LuckyReward: the lucky packs, a pick-one game. The player taps a pack, it
// opens and the label says whether it was lucky; then the other packs open
// one after another and show their coins, all but the unlucky one. Pack 0 is
// never the unlucky one. Nothing is paid: the packs only show the result.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace cb {
class Text;
}

namespace curbside {

class LuckyReward : public cb::Component {
  CB_COMPONENT(LuckyReward)
 public:
  std::vector<cb::Ref<cb::GameObject>> rewardpack;  // the packs, each with an animator that opens it when enabled
  std::vector<cb::Ref<cb::GameObject>> coins;       // the coin picture of each pack, inactive until shown
  cb::Ref<cb::Text> rewardtext;                     // "LUCKY" or "UNLUCKY"
  cb::Ref<cb::Text> messgetext;
  int unluckyval = 0;    // the unlucky pack, drawn at the tap
  int selectreward = 0;  // the tapped pack

  /// The button of pack `val` (0-based).
  void OnRewardpackClick(int val);
  /// Animation event of a pack's opening, at the moment it is open.
  void rewardope();
  /// Opens the other packs one by one and shows their coins.
  cb::Routine OpenTherreward();
};

}  // namespace curbside
