#pragma once

namespace cb {

/// Registers the names of the animator: what scripts, data files and timed calls reach.
void RegisterAnimClasses();

}  // namespace cb
