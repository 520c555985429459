#pragma once
// `curbside --list-reminders`: the reminders waiting in a data directory.
#include <cstdio>
#include <string>

#include "platform/notifications/desktop_notification_center.h"

namespace curbside {

/// One line of the listing, without the newline: "<hours> h: <message>", hours counted from when it was scheduled.
std::string ReminderLine(const cb::PendingReminder& reminder);

/// Prints the reminders pending in `dataDir`'s store to `out`, soonest due first; no store there prints nothing.
void ListReminders(const std::string& dataDir, std::FILE* out);

}  // namespace curbside
