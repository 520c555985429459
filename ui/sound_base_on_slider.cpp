#include "ui/sound_base_on_slider.h"

#include "platform/core/class_builder.h"

namespace curbside {

CB_DEFINE_CLASS(SoundBaseOnSlider, cb::Component)
void SoundBaseOnSlider::Describe(cb::ClassBuilder<SoundBaseOnSlider>& c) {
  c.op("ChangeOfVolue", &SoundBaseOnSlider::ChangeOfVolue).field("speedSlider", &SoundBaseOnSlider::speedSlider);
}

void SoundBaseOnSlider::Start() { source_ = gameObject().GetComponent<cb::AudioSource>(); }

void SoundBaseOnSlider::ChangeOfVolue() {
  cb::AudioSource* source = source_.get();
  cb::Slider* slider = speedSlider.get();
  // A slider whose maximum is 0 has no meaningful fraction: leave the volume.
  if (!source || !slider || slider->maxValue == 0.f) return;
  source->SetVolume(slider->value() / slider->maxValue);
}

}  // namespace curbside
