#pragma once
// What the music switch asks of the scene that plays the background music (the menu, which
// sits above the switches): to follow the stored "Music" setting now. Elsewhere the switch only
// stores the setting, and the menu applies it when it next checks.
#include "progress/host_slot.h"

namespace curbside {

class MusicHost {
 public:
  /// The live host; the menu connects itself as it wakes.
  static inline HostSlot<MusicHost> current;

  /// Starts or stops the background music as the stored setting says.
  virtual void FollowMusicSetting() = 0;

 protected:
  ~MusicHost() = default;
};

}  // namespace curbside
