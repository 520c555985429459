#pragma once

/// Registers the names of the cars' own parts (their lights): what scripts, data files and timed calls reach.
void RegisterCarClasses();
