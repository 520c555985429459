#pragma once

/// Registers the names of the completion flow, pickups and lucky boxes: what scripts, data files and timed calls reach.
void RegisterResultsClasses();
