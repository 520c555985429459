/*
 * Runs the reminder center against a real database file, with a clock and a display supplied by
 * the fixture. Reminders sent through the center are stored with the time they fall due, listed
 * from there, and handed to the display once the clock reaches that time. Reopening the file
 * between steps proves that a result comes from disk and not from memory.
 */
#include "platform/notifications/desktop_notification_center.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace cb {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

class DesktopNotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    log::Clear();
    // The process id keeps test programs running at the same time out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("desktop-reminders-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    Reopen();
  }
  void TearDown() override {
    // The center was built on the store, so it goes first; the directory is removed once the
    // database is closed.
    center_.reset();
    store_.reset();
    std::filesystem::remove_all(dir_);
    log::SetEcho(true);
  }
  // Closes and opens the file again, as the next start of the game does.
  void Reopen() {
    center_.reset();
    store_.reset();
    store_ = Store::Open((dir_ / "progress.db").string());
    // The clock lambda reads now_ at each call, so a test moves time by changing that number, and
    // both now_ and shown_ carry over a reopen.
    center_ = std::make_unique<DesktopNotificationCenter>(
        *store_, [this] { return now_; },
        [this](const LocalNotification& n) {
          shown_.push_back(n.message);
          return true;
        });
  }
  static LocalNotification Note(std::string message, seconds delay) {
    LocalNotification n;
    n.message = std::move(message);
    n.delay = delay;
    return n;
  }
  std::vector<std::string> PendingMessages() {
    std::vector<std::string> out;
    for (const PendingReminder& r : center_->Pending()) out.push_back(r.notification.message);
    return out;
  }
  int Count(const char* table) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(store_->Handle(), (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &s, nullptr);
    // A query that fails, for instance on a table that does not exist, gives -1, so it cannot pass
    // for an empty table.
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  }

  std::filesystem::path dir_;
  std::int64_t now_ = 1'700'000'000;
  std::vector<std::string> shown_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<DesktopNotificationCenter> center_;
};

TEST_F(DesktopNotificationCenterTest, EveryFieldSurvivesAReopenAndListsSoonestFirst) {
  LocalNotification full;
  // One below the largest 32-bit signed value, so a narrower column or conversion would show.
  full.identifier = 2147483646;
  full.delay = hours(360);
  full.title = "Curbside";
  // The leading space, both kinds of quote, the semicolon and the line break must all come back
  // unchanged.
  full.message = " it's \"quoted\"; $(not run)\nsecond line";
  full.ticker = "Ticker";
  full.sound = true;
  full.vibration = false;
  full.light = true;
  full.smallIcon = SmallIcon::Message;
  full.smallIconColor = Color{0.f, 0.5f, 0.f, 1.f};
  full.largeIcon = "app_icon";
  center_->Send(full);
  now_ += 10;
  center_->Send(Note("sooner", seconds(60)));
  // Due in the same second as the one before, at 1,700,000,070, so only the order of sending can
  // separate them. The full reminder was sent first but is due at 1,701,296,000 and lists last.
  center_->Send(Note("same time, sent later", seconds(60)));

  Reopen();
  const std::vector<PendingReminder> pending = center_->Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].notification.message, "sooner");
  EXPECT_EQ(pending[1].notification.message, "same time, sent later");
  const PendingReminder& r = pending[2];
  EXPECT_EQ(r.scheduledAt, 1'700'000'000);
  EXPECT_EQ(r.dueAt, 1'700'000'000 + 360 * 3600);
  const LocalNotification& n = r.notification;
  EXPECT_EQ(n.identifier, full.identifier);
  EXPECT_EQ(n.delay, full.delay);
  EXPECT_EQ(n.title, full.title);
  EXPECT_EQ(n.message, full.message);
  EXPECT_EQ(n.ticker, full.ticker);
  EXPECT_EQ(n.sound, full.sound);
  EXPECT_EQ(n.vibration, full.vibration);
  EXPECT_EQ(n.light, full.light);
  EXPECT_EQ(n.smallIcon, full.smallIcon);
  EXPECT_EQ(n.smallIconColor, full.smallIconColor);
  EXPECT_EQ(n.largeIcon, full.largeIcon);
  EXPECT_EQ(Count("prefs"), 0) << "reminders stay out of the progress keys";
}

TEST_F(DesktopNotificationCenterTest, CancelAllEmptiesTheTableButLeavesPrefs) {
  store_->SetInt("Coins", 250);
  center_->Send(Note("a", hours(1)));
  center_->Send(Note("b", hours(24)));
  center_->CancelAll();
  // Sent after the cancel, to show that the table still takes reminders and that the cancel did
  // not reach later ones.
  center_->Send(Note("c", hours(48)));
  Reopen();
  EXPECT_EQ(PendingMessages(), std::vector<std::string>{"c"});
  EXPECT_EQ(store_->GetInt("Coins"), 250);
}

TEST_F(DesktopNotificationCenterTest, ShowDueShowsAndRemovesOnlyWhatIsDue) {
  center_->Send(Note("in an hour", hours(1)));
  center_->Send(Note("in a day", hours(24)));
  center_->Send(Note("now", seconds(0)));
  // A delay of zero is due at once. The other two stay stored for the steps below.
  EXPECT_EQ(center_->ShowDue(), 1);
  EXPECT_EQ(shown_, std::vector<std::string>{"now"});

  now_ += 3600;  // exactly due counts as due
  Reopen();
  EXPECT_EQ(center_->ShowDue(), 1);
  EXPECT_EQ(shown_, (std::vector<std::string>{"now", "in an hour"}));
  EXPECT_EQ(PendingMessages(), std::vector<std::string>{"in a day"});
  EXPECT_EQ(center_->ShowDue(), 0);
}

TEST_F(DesktopNotificationCenterTest, ADueReminderThatCannotBeShownIsStillRemoved) {
  center_->Send(Note("late", seconds(0)));
  // A second center on the same store, whose display always reports failure.
  DesktopNotificationCenter failing(
      *store_, [this] { return now_; }, [](const LocalNotification&) { return false; });
  // The count covers reminders taken off the table, whether or not the display managed to show
  // them, so a failing display does not meet the same reminder again on each call.
  EXPECT_EQ(failing.ShowDue(), 1);
  EXPECT_TRUE(PendingMessages().empty());
}

TEST_F(DesktopNotificationCenterTest, ATableOfAnotherLayoutIsMadeAgain) {
  // The center is closed before its table is swapped, while the store stays open to run the
  // statements. The next center then meets a one-column table it cannot use.
  center_.reset();
  const char* foreign = "DROP TABLE reminders; CREATE TABLE reminders(x); INSERT INTO reminders VALUES(1)";
  ASSERT_EQ(sqlite3_exec(store_->Handle(), foreign, nullptr, nullptr, nullptr), SQLITE_OK);
  Reopen();
  center_->Send(Note("works", hours(1)));
  EXPECT_EQ(PendingMessages(), std::vector<std::string>{"works"});
  EXPECT_FALSE(log::History().empty()) << "the replaced table is an error line";
}

}  // namespace
}  // namespace cb
