#pragma once
// The local-notification centre: notifications the application schedules now
// and the device shows after their delay, even when the game is not running.
// One centre is current per process; the game reaches it through Current().
//
// Main thread only.
#include <memory>

#include "platform/notifications/local_notification.h"

namespace cb {

class NotificationCenter {
 public:
  virtual ~NotificationCenter() = default;
  /// Withdraws every notification of this application that has not been shown yet.
  virtual void CancelAll() = 0;
  /// Schedules `notification` to be shown `notification.delay` from now.
  virtual void Send(const LocalNotification& notification) = 0;
};

namespace notifications {
/// Makes `center` the process-wide current centre (null clears it); the previous one is destroyed.
void SetCurrent(std::unique_ptr<NotificationCenter> center);
/// The current centre; without one, an error line and a NullNotificationCenter that becomes current.
NotificationCenter& Current();
/// Whether a current centre has been set.
bool HasCurrent();
}  // namespace notifications

}  // namespace cb
