#pragma once

namespace cb {

/// Registers the names of the component base: what scripts, data files and timed calls reach.
void RegisterCoreClasses();

}  // namespace cb
