#include "app/reminder_list.h"

#include <filesystem>
#include <memory>

#include "platform/store/store.h"

namespace curbside {

std::string ReminderLine(const cb::PendingReminder& r) {
  const long long seconds = r.dueAt - r.scheduledAt;
  char hours[32];
  if (seconds % 3600 == 0)
    std::snprintf(hours, sizeof hours, "%lld", seconds / 3600);
  else
    std::snprintf(hours, sizeof hours, "%.2f", static_cast<double>(seconds) / 3600.0);
  std::string message = r.notification.message;
  // One reminder, one line, whatever its text holds.
  for (char& c : message)
    if (c == '\n' || c == '\r') c = ' ';
  return std::string(hours) + " h: " + message;
}

void ListReminders(const std::string& dataDir, std::FILE* out) {
  const std::string path = dataDir + "/progress.db";
  std::error_code ec;
  // Listing must not create a data directory where the game has never run.
  if (!std::filesystem::exists(path, ec)) return;
  std::unique_ptr<cb::Store> store = cb::Store::Open(path);
  cb::DesktopNotificationCenter center(*store);
  for (const cb::PendingReminder& r : center.Pending()) std::fprintf(out, "%s\n", ReminderLine(r).c_str());
}

}  // namespace curbside
