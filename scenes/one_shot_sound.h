#pragma once
// A short sound made from a resource by name ("ButtonClick", "CoinSound"...):
// its object carries an AudioSource that plays at once and removes the whole
// object once the clip has sounded, counted in unscaled time as sound is (a
// click made during a pause goes away too).
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace curbside {

class OneShotSound : public cb::Component {
  CB_COMPONENT(OneShotSound)
 public:
  /// Seconds the clip sounds.
  float length = 0.2f;

  /// Starts the wait that removes the object.
  void Start() override;

 private:
  cb::Routine RemoveWhenDone();
};

}  // namespace curbside
