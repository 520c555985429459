#pragma once
// The look every button and panel of the interface shares, drawn in code as
// white pictures that an image's colour tints (so one picture serves every
// colour of the palette), nine-sliced so their corners keep their size:
//   kButton  a rounded button: a top-lit gradient, a darker outline and a drop
//            shadow below it
//   kRound   the same as a round button (pause, camera, settings)
//   kPanel   a panel with rounded corners and a soft shadow all round
//   kSlot    a recessed rounded bar (the lever's slot, a gauge's track)
// The states come from the batcher: held, a button is darker and pushed
// kPressDepth UI units down; not interactable, it is greyed. Text can carry an
// outline (Text::outlineColor) where it stands on the 3D world.
//
//   image->sprite = cb::UiSkin::kButton;
#include "platform/ui/texture_library.h"

namespace cb {

struct UiSkin {
  static constexpr const char* kButton = "SkinButton";
  static constexpr const char* kRound = "SkinRound";
  static constexpr const char* kPanel = "SkinPanel";
  static constexpr const char* kSlot = "SkinSlot";
  /// UI units a held button sinks by.
  static constexpr float kPressDepth = 2.f;

  /// Makes the skin's pictures known to the texture library (idempotent); each is drawn when
  /// first asked for.
  static void Register();
  /// Draws one of the pictures above into `out`; false for another name.
  static bool Paint(const char* name, TextureData& out);
};

}  // namespace cb
