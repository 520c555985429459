#pragma once

namespace cb {

/// Registers the names of the input and screen: what scripts, data files and timed calls reach.
void RegisterInputClasses();

}  // namespace cb
