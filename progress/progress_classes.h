#pragma once

/// Registers the names of GameData: what scripts, data files and timed calls reach.
void RegisterProgressClasses();
