/*
 * Keeps reminders as rows of an SQLite table until their due time, then hands them to a display
 * callback. Send() stamps a row with the clock's now and now plus the delay; Pending() and
 * ShowDue() both read rows back through Select(), and ShowDue() deletes what it read before
 * displaying it. Database access goes through db(), which notices when the store has changed its
 * connection and prepares the table there first. The outcome of that preparation is kept in
 * usable_, and the public operations do nothing while it is false.
 */
#include "platform/notifications/desktop_notification_center.h"

#include <sqlite3.h>

#include <ctime>

#include "platform/core/log.h"
#include "platform/notifications/notify_send_display.h"
#include "platform/store/store.h"

namespace cb {

namespace {

// The seq column is SQLite's rowid, filled in on insert; it breaks ties between equal due times.
// The identifier has no UNIQUE constraint, so sending the same one twice keeps two rows.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS reminders("
    "seq INTEGER PRIMARY KEY, "
    "identifier INTEGER NOT NULL, "
    "scheduled_at INTEGER NOT NULL, "
    "due_at INTEGER NOT NULL, "
    "title TEXT NOT NULL, "
    "message TEXT NOT NULL, "
    "ticker TEXT NOT NULL, "
    "sound INTEGER NOT NULL, "
    "vibration INTEGER NOT NULL, "
    "light INTEGER NOT NULL, "
    "small_icon TEXT NOT NULL, "
    "small_icon_red REAL NOT NULL, "
    "small_icon_green REAL NOT NULL, "
    "small_icon_blue REAL NOT NULL, "
    "small_icon_alpha REAL NOT NULL, "
    "large_icon TEXT NOT NULL)";

// One list serves both INSERT and SELECT, so its order fixes the numbers in Send() and Select().
// Parameters count from 1 and result columns from 0: due_at is ?3 when written and column 2 when
// read. A new column needs changes in the table, here and in both methods.
constexpr const char* kColumns =
    "identifier, scheduled_at, due_at, title, message, ticker, sound, vibration, light, small_icon, "
    "small_icon_red, small_icon_green, small_icon_blue, small_icon_alpha, large_icon";

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "no database"; }

// A prepared statement that finalizes itself.
class Statement {
 public:
  // A failed prepare, or a null database, leaves the statement null; callers test for that before
  // binding.
  Statement(sqlite3* db, const std::string& sql) {
    if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  // Finalizing a null statement is a harmless no-op in SQLite.
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return s_ != nullptr; }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
void BindText(sqlite3_stmt* s, int index, const std::string& v) {
  sqlite3_bind_text64(s, index, v.c_str(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The text is fetched before its byte count, the order SQLite asks for; a NULL column becomes an
// empty string.
std::string ColumnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

const char* IconName(SmallIcon icon) { return icon == SmallIcon::Message ? "message" : "default"; }
SmallIcon IconFromName(const std::string& name) { return name == "message" ? SmallIcon::Message : SmallIcon::Default; }

bool Exec(sqlite3* db, const char* sql) { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

DesktopNotificationCenter::DesktopNotificationCenter(Store& store, WallClock clock, Display display)
    : store_(store), clock_(std::move(clock)), display_(std::move(display)) {
  if (!clock_) clock_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  if (!display_) display_ = NotifySendDisplay();
  // Set before EnsureTable(), which calls db(): with the numbers already equal, db() does not
  // start a second preparation.
  connection_ = store_.connection();
  usable_ = EnsureTable();
}

sqlite3* DesktopNotificationCenter::db() const {
  if (connection_ != store_.connection()) {
    // Recorded before EnsureTable() for the same reason: that method calls db() again, and an old
    // number here would make the two recurse without end.
    connection_ = store_.connection();
    usable_ = EnsureTable();
  }
  return store_.Handle();
}

bool DesktopNotificationCenter::EnsureTable() const {
  auto fits = [this] {
    // Preparing the SELECT is the whole test: it fails if a listed column is missing, and no row
    // is read.
    return static_cast<bool>(Statement(db(), std::string("SELECT ") + kColumns + " FROM reminders LIMIT 0"));
  };
  if (Exec(db(), kCreateTable) && fits()) return true;
  // A table of another layout holds nothing we can show; reminders are not worth keeping it for.
  log::Error("notifications: the reminders table in " + store_.path() + " cannot be used (" + Message(db()) +
             "); it is made again");
  if (Exec(db(), "DROP TABLE IF EXISTS reminders") && Exec(db(), kCreateTable) && fits()) return true;
  log::Error("notifications: no reminders table in " + store_.path() + ": " + Message(db()) +
             "; reminders will not be kept");
  return false;
}

void DesktopNotificationCenter::CancelAll() {
  if (!usable_) return;
  if (!Exec(db(), "DELETE FROM reminders"))
    log::Error("notifications: could not cancel the reminders: " + Message(db()));
}

void DesktopNotificationCenter::Send(const LocalNotification& n) {
  if (!usable_) return;
  Statement st(db(), std::string("INSERT INTO reminders(") + kColumns +
                         ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
  sqlite3_stmt* s = st.get();
  if (s) {
    const std::int64_t now = clock_();
    sqlite3_bind_int64(s, 1, n.identifier);
    sqlite3_bind_int64(s, 2, now);
    // With now at 1000 and a delay of 60 seconds, the row gets scheduled_at 1000 and due_at 1060.
    sqlite3_bind_int64(s, 3, now + static_cast<std::int64_t>(n.delay.count()));
    BindText(s, 4, n.title);
    BindText(s, 5, n.message);
    BindText(s, 6, n.ticker);
    sqlite3_bind_int(s, 7, n.sound);
    sqlite3_bind_int(s, 8, n.vibration);
    sqlite3_bind_int(s, 9, n.light);
    sqlite3_bind_text(s, 10, IconName(n.smallIcon), -1, SQLITE_STATIC);
    // Colour components 0 to 3 go to parameters 11 to 14, which leaves 15 for the large icon.
    for (int c = 0; c < 4; ++c) sqlite3_bind_double(s, 11 + c, n.smallIconColor[c]);
    BindText(s, 15, n.largeIcon);
  }
  if (!s || sqlite3_step(s) != SQLITE_DONE) log::Error("notifications: could not keep a reminder: " + Message(db()));
}

// The where text is pasted into the SQL, so it must stay a literal from this file; values travel
// through bound, which is used only if the text has a parameter.
std::vector<PendingReminder> DesktopNotificationCenter::Select(const char* where, std::int64_t bound) const {
  std::vector<PendingReminder> out;
  if (!usable_) return out;
  Statement st(db(), std::string("SELECT ") + kColumns + " FROM reminders " + where + " ORDER BY due_at, seq");
  if (!st) {
    log::Error("notifications: could not read the reminders: " + Message(db()));
    return out;
  }
  sqlite3_stmt* s = st.get();
  if (sqlite3_bind_parameter_count(s) > 0) sqlite3_bind_int64(s, 1, bound);
  while (sqlite3_step(s) == SQLITE_ROW) {
    PendingReminder r;
    LocalNotification& n = r.notification;
    n.identifier = static_cast<int>(sqlite3_column_int64(s, 0));
    r.scheduledAt = sqlite3_column_int64(s, 1);
    r.dueAt = sqlite3_column_int64(s, 2);
    // The delay has no column of its own; it is recovered from the two times, 1060 - 1000 = 60
    // seconds.
    n.delay = std::chrono::seconds(r.dueAt - r.scheduledAt);
    n.title = ColumnText(s, 3);
    n.message = ColumnText(s, 4);
    n.ticker = ColumnText(s, 5);
    n.sound = sqlite3_column_int(s, 6) != 0;
    n.vibration = sqlite3_column_int(s, 7) != 0;
    n.light = sqlite3_column_int(s, 8) != 0;
    n.smallIcon = IconFromName(ColumnText(s, 9));
    for (int c = 0; c < 4; ++c) n.smallIconColor[c] = static_cast<float>(sqlite3_column_double(s, 10 + c));
    n.largeIcon = ColumnText(s, 14);
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<PendingReminder> DesktopNotificationCenter::Pending() const { return Select("", 0); }

int DesktopNotificationCenter::ShowDue() {
  // Read once, so the SELECT and the DELETE share one limit and a reminder falling due in between
  // stays for the next call.
  const std::int64_t now = clock_();
  const std::vector<PendingReminder> due = Select("WHERE due_at <= ?1", now);
  if (due.empty()) return 0;
  // Removed before showing: a display that hangs or crashes must not bring them back at every start.
  Statement st(db(), "DELETE FROM reminders WHERE due_at <= ?1");
  if (st) sqlite3_bind_int64(st.get(), 1, now);
  // A failed delete is only logged; the reminders already read are still displayed.
  if (!st || sqlite3_step(st.get()) != SQLITE_DONE)
    log::Error("notifications: could not remove the reminders shown: " + Message(db()));
  int shown = 0;
  for (const PendingReminder& r : due) shown += display_(r.notification) ? 1 : 0;
  if (shown < static_cast<int>(due.size()))
    log::Trace("notifications: " + std::to_string(due.size() - shown) + " due reminder(s) could not be shown");
  // Counts the due reminders, not the displayed ones: with three due and one displayed, the trace
  // line says 2 and the result is 3.
  return static_cast<int>(due.size());
}

}  // namespace cb
