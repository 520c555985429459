#pragma once
// Shows a notification on the Linux desktop with the notify-send tool of the
// desktop's notification service. The tool is run directly with an argument
// vector (fork and exec, no shell), so no text of a notification is ever read
// as a command.
#include <string>
#include <vector>

#include "platform/notifications/local_notification.h"

namespace cb {

class NotifySendDisplay {
 public:
  /// Large icons are looked up as `<iconDir>/<name>.png`; an empty dir, or a missing file, shows none.
  explicit NotifySendDisplay(std::string iconDir = {});

  /// Runs notify-send from $PATH for `notification`, waiting a few seconds at most; false when absent or failed.
  bool operator()(const LocalNotification& notification) const;

  /// The arguments after the program name for `notification`, with `iconPath` (empty: no icon).
  static std::vector<std::string> Arguments(const LocalNotification& notification, const std::string& iconPath);
  /// The path of the executable `name` in the directories of $PATH; empty when there is none.
  static std::string FindOnPath(const std::string& name);

 private:
  std::string iconDir_;
};

}  // namespace cb
