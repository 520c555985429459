#pragma once
// The resources the game creates by name: the short sounds and effects, each a
// new object that plays its clip and removes itself.
#include <string_view>

#include "platform/core/engine.h"

namespace curbside {

/// Registers every resource of the game with the engine.
void RegisterResources(cb::Engine& engine);

/// Seconds the sound resource of that name lasts (0 for an unknown name).
float SoundLength(std::string_view resource);

}  // namespace curbside
