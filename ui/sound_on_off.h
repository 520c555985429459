#pragma once
// The sound switch: an image button showing whether game sound is on. The
// setting lives in the store ("Sound", "On" or "Off"; anything but "On" is
// off) and is applied through the global listener volume. The first switch
// ever created turns sound on ("OneTimeSoundCheck").
#include <string>

#include "platform/core/component.h"

namespace curbside {

class SoundOnOff : public cb::Component {
  CB_COMPONENT(SoundOnOff)
 public:
  std::string onTexture = "sound_on";
  std::string OffTexture = "sound_off";

  /// First-run default, then shows the stored state and applies it to the listener.
  void Awake() override;
  /// Flips the stored setting, the sprite and the listener volume.
  void SwitchSound();

 private:
  void Show(const std::string& sprite);
};

}  // namespace curbside
