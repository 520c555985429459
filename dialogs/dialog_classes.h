#pragma once

/// Registers the names of the pop-ups: what scripts, data files and timed calls reach.
void RegisterDialogClasses();
