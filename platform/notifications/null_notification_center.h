#pragma once
// A notification centre that shows nothing and remembers what it was asked:
// for tests and for runs with no notification service.
#include <vector>

#include "platform/notifications/notification_center.h"

namespace cb {

class NullNotificationCenter : public NotificationCenter {
 public:
  void CancelAll() override;
  void Send(const LocalNotification& notification) override;

  /// How many times CancelAll() was called.
  int cancelAllCalls = 0;
  /// Every notification sent, in order, cancelled ones included.
  std::vector<LocalNotification> sent;
  /// The notifications sent since the last CancelAll(), in order.
  std::vector<LocalNotification> pending;
};

}  // namespace cb
