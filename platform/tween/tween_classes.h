#pragma once

namespace cb {

/// Registers the names of the easing curves: what scripts, data files and timed calls reach.
void RegisterTweenClasses();

}  // namespace cb
