#pragma once
// LevelReward: the reward meter of the level-complete panel. A highlight runs
// along a row of slots, one move every 0.3 s; each slot stands for a coin
// multiplier. The stop button takes the slot under the highlight, enlarges it,
// and one second later the level controller asks for the video that pays the
// level's coins times that multiplier.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace curbside {

class LevelReward : public cb::Component {
  CB_COMPONENT(LevelReward)
 public:
  std::vector<cb::Ref<cb::GameObject>> rewrdvalbar;  // one highlight per slot, inside its slot object
  std::vector<int> rewardval;                        // the multiplier of each slot
  int counter = 0;                                   // the slot under the highlight
  bool stop = false;
  int reward = 0;  // the multiplier taken at the stop

  /// The meter starts running the first time the component is active.
  void Start() override;
  /// The stop button.
  void StopSetingReward();
  /// Takes the slot under the highlight (once for every slot; the claim itself is made once).
  void CheckReward();
  /// The timed call "Countinue": the level controller claims the chosen multiplier.
  void Countinue();

 private:
  /// The highlight moves on a slot each 0.3 s until the meter is stopped.
  cb::Routine MoveHighlight();
};

}  // namespace curbside
