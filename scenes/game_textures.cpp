#include "scenes/game_textures.h"

#include "platform/ui/texture_library.h"
#include "scenes/game_icons.h"
#include "platform/ui_render/ui_skin.h"

namespace curbside {

void RegisterGameTextures() {
  cb::UiSkin::Register();
  RegisterNamedIcons();
  // Each name the interface asks for, as one of the shapes drawn in code.
  const struct {
    const char* name;
    const char* shape;
  } sprites[] = {
      {"coin", "Circle"},      {"coin_bar", "RoundedRect"},   {"bonus_badge", "Circle"},     {"badge", "Star"},
      {"star", "Star"},        {"level_open", "RoundedRect"}, {"padlock", "RoundedRect"},    {"video", "ArrowRight"},
      {"loading_bg", "White"}, {"sound_on", "Circle"},        {"sound_off", "Ring"},         {"music_on", "Circle"},
      {"music_off", "Ring"},   {"lucky_box", "RoundedRect"},  {"lucky_pack", "RoundedRect"},
  };
  // Drawn when the renderer first asks for them: never in a headless run.
  for (const auto& s : sprites)
    if (!cb::TextureLibrary::Has(s.name)) cb::TextureLibrary::RegisterShape(s.name, s.shape, 64);
}

}  // namespace curbside
