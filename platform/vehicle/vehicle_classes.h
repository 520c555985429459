#pragma once

namespace cb {

/// Registers the names of the car controller, its settings and widgets, the follow camera: what scripts, data files and
/// timed calls reach.
void RegisterVehicleClasses();

}  // namespace cb
