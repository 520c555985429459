#pragma once
// One local notification as the game hands it to the notification centre.
// Fields left untouched keep the centre's defaults below.
#include <chrono>
#include <string>

#include "platform/core/math.h"

namespace cb {

/// The kinds of small (status-bar) icon the centre offers.
enum class SmallIcon { Default, Message };

struct LocalNotification {
  /// Chosen by the caller; the centre does not require it to be unique.
  int identifier = 0;
  /// How long after sending the notification is due.
  std::chrono::seconds delay{0};
  std::string title;
  std::string message;
  /// The short text some devices scroll through the status bar.
  std::string ticker;
  bool sound = false;
  bool vibration = false;
  bool light = false;
  SmallIcon smallIcon = SmallIcon::Default;
  Color smallIconColor{0.f, 0.f, 0.f, 0.f};
  /// Name of the application resource drawn as the large icon; empty for none.
  std::string largeIcon;
};

}  // namespace cb
