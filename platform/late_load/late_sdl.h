#pragma once
// What a caller that can go on without one of the late SDL libraries asks before its first call
// (with CURBSIDE_LATE_SDL; otherwise they are linked and always there).
#include <string>

namespace cb::late_sdl {

/// Whether libSDL2_mixer (and through it libSDL2) opens; the loader's line in `why` when not.
bool MixerAvailable(std::string& why);

}  // namespace cb::late_sdl
