#pragma once
// What the ad facade hands an earned rewarded video to: the level controller and the menu,
// which sit above advertising. Each connects itself where it takes its `instance` slot; the
// facade tells the level's first, then the menu's (in the game only one lives at a time).
#include "progress/host_slot.h"

namespace curbside {

class VideoRewardHost {
 public:
  static inline HostSlot<VideoRewardHost> levelHost;
  static inline HostSlot<VideoRewardHost> menuHost;

  /// The player earned the reward of the last video asked for, `rewardType` as it was recorded.
  virtual void VideoRewarded(int rewardType) = 0;

 protected:
  ~VideoRewardHost() = default;
};

}  // namespace curbside
