#pragma once

/// Registers the names of the level controller and its parts: what scripts, data files and timed calls reach.
void RegisterLevelClasses();
