#pragma once

/// Registers the names of the menu and its parts: what scripts, data files and timed calls reach.
void RegisterMenuClasses();
