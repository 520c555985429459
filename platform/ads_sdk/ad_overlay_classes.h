#pragma once

namespace cb {

/// Registers the names of the simulated network's ads on screen: what scripts, data files and timed calls reach.
void RegisterAdOverlayClasses();

}  // namespace cb
