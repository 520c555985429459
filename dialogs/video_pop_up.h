#pragma once
// The menu's invitation to unlock the vehicle shown by watching rewarded
// videos: one sentence with the number of videos filled in ("XTIME" in the
// pattern), an OK button that starts the video unlock, a close control. The
// number shown comes from nVideosToWatch; the number that actually unlocks a
// vehicle is the menu's own table. Opens and closes by scaling (closed at 0).
#include <string>
#include <vector>

#include "dialogs/video_unlock_host.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace curbside {

class VideoPopUp : public cb::Component {
  CB_COMPONENT(VideoPopUp)
 public:
  std::string upgradeUnlockStr = "Watch XTIME video to unlock this Bus";
  std::vector<int> nVideosToWatch;
  cb::Ref<cb::Text> msg;
  /// The page that opened the pop-up, a component that is a VideoUnlockHost (the menu); none: OK does nothing.
  cb::Ref<cb::Component> host;

  /// Writes the sentence at once and opens the pop-up over 0.45 s after a 0.45 s delay.
  void ShowPopUp();
  /// Closes the pop-up over 0.35 s.
  void Close();
  /// Starts the video unlock of the vehicle the host shows; nothing without one. Stays open.
  void Ok();
  /// The number of videos shown for a vehicle: its entry, else 5 for an empty list, else the last entry.
  int GetNVideoCount(int upgradeIndex) const;

 private:
  std::string GetExpectedStr(std::string str) const;
  VideoUnlockHost* Host() const;
};

}  // namespace curbside
