#include "notify/notifynow.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/notifications/notification_center.h"
#include "platform/store/store.h"

namespace curbside {

cb::Ref<Notifynow> Notifynow::Instance;

void Notifynow::Awake() {
  Instance = this;
  cb::Store& store = cb::store::Current();
  if (store.GetInt("Stopnotification", 0) == 1) return;
  cb::notifications::Current().CancelAll();

  // Pass i takes the entry "Notificationtimerindex" + i, so a run schedules
  // different texts at growing delays (1 h, 24 h, 48 h... from index 0) rather
  // than the first text again and again. The sum is kept wide: a stored index
  // near the top of int must not wrap round into a valid one.
  const long long first = store.GetInt("Notificationtimerindex", 0);
  const long long texts = static_cast<long long>(Allnotificaiontexts.size());
  const long long delays = static_cast<long long>(AllTimervalueinhrs.size());
  for (long long pass = 0; pass < texts; ++pass) {
    const long long index = first + pass;
    Notificationindexvalue = static_cast<int>(std::clamp<long long>(index, INT_MIN, INT_MAX));
    if (index < 0 || index >= texts || index >= delays) continue;
    Timervalueinhrs = AllTimervalueinhrs[static_cast<std::size_t>(index)];
    content = Allnotificaiontexts[static_cast<std::size_t>(index)];
    SendNotification();
  }
}

void Notifynow::SendNotification() {
  cb::LocalNotification n;
  n.identifier = cb::random::RangeExclusive(0, INT_MAX);
  // Hours counted from the wall clock's now: a fixed span, whatever the local
  // time zone does meanwhile (360 hours are fifteen days).
  const auto now = std::chrono::system_clock::now();
  n.delay = std::chrono::duration_cast<std::chrono::seconds>((now + std::chrono::hours(Timervalueinhrs)) - now);
  n.title = cb::Engine::Get().displayName;
  n.message = " " + content;
  n.ticker = "Ticker";
  n.sound = true;
  n.vibration = true;
  n.light = true;
  n.smallIcon = cb::SmallIcon::Message;
  n.smallIconColor = cb::Color{0.f, 0.5f, 0.f, 1.f};
  n.largeIcon = "app_icon";
  cb::notifications::Current().Send(n);
}

CB_DEFINE_CLASS(Notifynow, cb::Component)
void Notifynow::Describe(cb::ClassBuilder<Notifynow>& c) {
  c.field("Instance", &Notifynow::Instance)
      .field("title", &Notifynow::title)
      .field("content", &Notifynow::content)
      .field("Allnotificaiontexts", &Notifynow::Allnotificaiontexts)
      .field("AllTimervalueinhrs", &Notifynow::AllTimervalueinhrs)
      .field("Timervalueinhrs", &Notifynow::Timervalueinhrs)
      .field("Notificationindexvalue", &Notifynow::Notificationindexvalue);
}

}  // namespace curbside
