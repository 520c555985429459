#pragma once
// The resources the game creates by name: the short sounds and effects, each a
// new object that plays its clip and removes itself.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace curbside {

class CarCatalog;

/// Resource name of the effect the parking check places at the car when the gauge is full.
inline constexpr const char* kCompletionEffect = "FireEffect";

/// Resource name of the splinters a lucky box throws out when it bursts.
inline constexpr const char* kCrateBurst = "CrateBurst";

/// Registers every resource of the game with the engine.
void RegisterResources(cb::Engine& engine);

/// Registers what the level creates by name: the completion effect, and every car of `cars`
/// as "Car_<mode>_<number>" with its crash and save-point sensors on the root.
void RegisterLevelResources(cb::Engine& engine, const CarCatalog& cars);

/// The names of the sound resources (each also the name of the clip it plays).
std::vector<std::string> SoundResourceNames();

/// Seconds the sound resource of that name lasts (0 for an unknown name).
float SoundLength(std::string_view resource);

}  // namespace curbside
