#pragma once
// The desktop's notification centre. A desktop has no service that shows a
// notification while the game is not running, so pending reminders wait in the
// data directory: a `reminders` table in the progress store's database file
// (made if missing; the store's prefs are left alone). At the next start the
// launcher calls ShowDue(), which hands every reminder whose time has come to
// the display (notify-send) and removes it.
//
// Times are wall-clock seconds since the epoch, so a reminder keeps its due
// time across restarts and reboots. Nothing here throws; database failures are
// error lines in the platform log. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/notifications/notification_center.h"

struct sqlite3;

namespace cb {

class Store;

/// A reminder waiting in the table.
struct PendingReminder {
  LocalNotification notification;
  std::int64_t scheduledAt = 0;  // when it was sent, epoch seconds
  std::int64_t dueAt = 0;        // when it is to be shown, epoch seconds
};

class DesktopNotificationCenter : public NotificationCenter {
 public:
  /// Wall-clock time in seconds since the epoch.
  using WallClock = std::function<std::int64_t()>;
  /// Shows one notification now; false when it could not be shown.
  using Display = std::function<bool(const LocalNotification&)>;

  /// Keeps reminders in `store`'s file (the store must outlive it); defaults: the system clock, notify-send, no icons.
  explicit DesktopNotificationCenter(Store& store, WallClock clock = {}, Display display = {});

  /// Removes every pending reminder.
  void CancelAll() override;
  /// Adds a reminder due `notification.delay` after the clock's now.
  void Send(const LocalNotification& notification) override;

  /// Every pending reminder, soonest due first; equal due times in the order they were sent.
  std::vector<PendingReminder> Pending() const;
  /// Shows each reminder due by now (soonest first) and removes it, shown or not; returns how many were due.
  int ShowDue();

 private:
  bool EnsureTable() const;
  std::vector<PendingReminder> Select(const char* sql, std::int64_t bound) const;
  sqlite3* db() const;

  Store& store_;
  WallClock clock_;
  Display display_;
  // The store may move between its file and a copy in memory: the table is made again where it went.
  mutable std::uint64_t connection_ = 0;
  mutable bool usable_ = false;
};

}  // namespace cb
