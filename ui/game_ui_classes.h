#pragma once

/// Registers the names of page tweens, fades and the sound switches: what scripts, data files and timed calls reach.
void RegisterGameUiClasses();
