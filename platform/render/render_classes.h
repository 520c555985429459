#pragma once

namespace cb {

/// Registers the names of cameras, mesh renderers, particles, render settings: what scripts, data files and timed calls
/// reach.
void RegisterRenderClasses();

}  // namespace cb
