#pragma once

namespace curbside {

/// Registers the names of GameData: what scripts, data files and timed calls reach.
void RegisterProgressClasses();

}  // namespace curbside
