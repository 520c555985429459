#pragma once

namespace curbside {

/// Registers the names of traffic, floor buttons, sensors and the touch look rig: what scripts, data files and timed
/// calls reach.
void RegisterWorldClasses();

}  // namespace curbside
