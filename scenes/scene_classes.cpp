/*
 * Touches StaticClass() of the four helper components, so that each can be found by its name from
 * then on.
 */
#include "scenes/scene_classes.h"

#include "scenes/one_shot_sound.h"
#include "scenes/screen_pin.h"
#include "scenes/bay_paint.h"
#include "scenes/graphics_switch.h"

namespace curbside {

void RegisterSceneClasses() {
  OneShotSound::StaticClass();
  ScreenPin::StaticClass();
  BayPaint::StaticClass();
  GraphicsSwitch::StaticClass();
}

}  // namespace curbside
