/*
 * Records notifications in two lists: cancelling empties the pending one but leaves the sent
 * history whole.
 */
#include "platform/notifications/null_notification_center.h"

namespace cb {

void NullNotificationCenter::CancelAll() {
  ++cancelAllCalls;
  pending.clear();
}

void NullNotificationCenter::Send(const LocalNotification& notification) {
  sent.push_back(notification);
  pending.push_back(notification);
}

}  // namespace cb
