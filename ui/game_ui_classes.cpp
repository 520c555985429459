/*
 * Asks each component class included here for its StaticClass, which registers it by name; a
 * component added to this group needs both its include and its call.
 */
#include "ui/game_ui_classes.h"

#include "ui/controller.h"
#include "ui/driving_options.h"
#include "ui/music_on_off.h"
#include "ui/page_tween.h"
#include "ui/sound_base_on_slider.h"
#include "ui/sound_on_off.h"
#include "ui/tween_fade.h"
#include "ui/portrait_guard.h"
#include "ui/progress_fill.h"

void RegisterGameUiClasses() {
  Controller::StaticClass();
  DrivingOptions::StaticClass();
  MusicOnOff::StaticClass();
  PageTween::StaticClass();
  SoundBaseOnSlider::StaticClass();
  SoundOnOff::StaticClass();
  TweenFade::StaticClass();
  PortraitGuard::StaticClass();
  ProgressFill::StaticClass();
}
