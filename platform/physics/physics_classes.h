#pragma once

namespace cb {

/// Registers the names of rigid bodies, colliders and the navigation agent: what scripts, data files and timed calls
/// reach.
void RegisterPhysicsClasses();

}  // namespace cb
