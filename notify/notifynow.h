#pragma once
// Notifynow: invites the player back. When its object is created it withdraws
// every reminder still pending from an earlier run and schedules a fresh set,
// one per text of Allnotificaiontexts, each due a whole number of hours later
// and titled with the game's display name. It acts only then: no operations,
// nothing at pause or resume.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class Notifynow : public cb::Component {
  CB_COMPONENT(Notifynow)
 public:
  static cb::Ref<Notifynow> Instance;

  std::string title;  // not read: reminders carry the display name
  std::string content = "Open now and play game!";
  std::vector<std::string> Allnotificaiontexts;
  int Timervalueinhrs = 10;
  int Notificationindexvalue = 0;

  void Awake() override;

 private:
  void SendNotification();

  std::array<int, 10> AllTimervalueinhrs{1, 24, 48, 72, 96, 120, 144, 168, 192, 360};
};

}  // namespace curbside
