/*
 * Owns the process's current notification centre in one function-local static that the three
 * functions share.
 */
#include "platform/notifications/notification_center.h"

#include "platform/core/log.h"
#include "platform/notifications/null_notification_center.h"

namespace cb::notifications {

namespace {
std::unique_ptr<NotificationCenter>& Slot() {
  static std::unique_ptr<NotificationCenter> current;
  return current;
}
}  // namespace

void SetCurrent(std::unique_ptr<NotificationCenter> center) { Slot() = std::move(center); }

// The null centre fills the slot, so the error is not logged on each call, and HasCurrent() is
// true afterwards.
NotificationCenter& Current() {
  auto& slot = Slot();
  if (!slot) {
    log::Error("notifications: no notification centre set; reminders go nowhere");
    slot = std::make_unique<NullNotificationCenter>();
  }
  return *slot;
}

bool HasCurrent() { return Slot() != nullptr; }

}  // namespace cb::notifications
