#pragma once

/// Registers the names of the reminder notifications: what scripts, data files and timed calls reach.
void RegisterNotifyClasses();
