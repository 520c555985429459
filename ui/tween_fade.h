#pragma once
// Fades the image and/or canvas group on its object in or out. A request waits
// its delay in game time (a timed call "EnableIt" or "DisableIt"), then the
// alpha moves by the unscaled frame time over `speed` seconds, so a full fade
// lasts `speed` seconds whatever the time scale. The colour is written every
// frame, also when idle; a faded-in canvas group takes pointer input, a fading
// one stops at once.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace curbside {

class TweenFade : public cb::Component {
  CB_COMPONENT(TweenFade)
 public:
  cb::Ref<cb::Image> currentImage;
  cb::Ref<cb::CanvasGroup> canvasGroup;
  bool fade = false;
  float speed = 0.5f;
  float inDelay = 0.f;
  float outDelay = 0.f;
  cb::Color expectedColor{0.f, 0.f, 0.f, 0.f};

  /// Asks for a fade in (`fadeIn` true) or out after inDelay or outDelay; a pending request of the other direction
  /// stays pending.
  void SetDetail(bool fadeIn, float fadeSpeed, float delayIn, float delayOut);

  void Start() override;
  void Update() override;

 private:
  void EnableIt() { fade = true; }
  void DisableIt() { fade = false; }
};

}  // namespace curbside
