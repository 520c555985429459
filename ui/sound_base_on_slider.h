#pragma once
// Ties the volume of the audio source on its object to a slider: volume =
// value / maximum. The slider's change event calls ChangeOfVolue (bound in the scene).
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/slider.h"

namespace curbside {

class SoundBaseOnSlider : public cb::Component {
  CB_COMPONENT(SoundBaseOnSlider)
 public:
  cb::Ref<cb::Slider> speedSlider;

  void Start() override;
  /// Sets the source's volume to the slider's value over its maximum; nothing without a source or slider.
  void ChangeOfVolue();

 private:
  cb::Ref<cb::AudioSource> source_;
};

}  // namespace curbside
