#pragma once
// Shows the simulated network's ads on screen: a full-screen "Test ad" with
// its format, a rewarded video's countdown and the close button, and the
// banners at their positions, each labelled. It only mirrors the network's
// state; the game's time scale is left alone. It is the platform's own screen
// over the game, so it runs (and takes presses) while the game is held.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {

class Text;

class AdOverlayView : public Component {
  CB_COMPONENT(AdOverlayView)
 public:
  void Awake() override;
  void Update() override;
  /// The close button of the full-screen ad, as a player presses it.
  void Close();

 private:
  Ref<GameObject> screen_;
  Ref<Text> title_;
  Ref<Text> countdown_;
  Ref<GameObject> close_;
  Ref<GameObject> banner_;
  Ref<Text> bannerText_;
  Ref<GameObject> medium_;
};

}  // namespace cb
