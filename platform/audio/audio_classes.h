#pragma once

namespace cb {

/// Registers the names of audio sources and the listener: what scripts, data files and timed calls reach.
void RegisterAudioClasses();

}  // namespace cb
