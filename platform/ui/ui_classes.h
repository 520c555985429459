#pragma once

namespace cb {

/// Registers the names of the interface elements: what scripts, data files and timed calls reach.
void RegisterUiClasses();

}  // namespace cb
