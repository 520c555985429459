#pragma once

namespace curbside {

/// Registers the names of the scenes' own helpers: what scripts, data files and timed calls reach.
void RegisterSceneClasses();

}  // namespace curbside
