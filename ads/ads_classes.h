#pragma once

/// Registers the names of the ad facade, manager and panels: what scripts, data files and timed calls reach.
void RegisterAdsClasses();
