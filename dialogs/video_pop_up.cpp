/*
 * Fills the number of videos into a sentence and scales the pop-up in and out. ShowPopUp gets its
 * text from GetExpectedStr, which takes the vehicle from the host and the number from
 * GetNVideoCount; Ok hands the tap to the same host. `host` has to be set before ShowPopUp, or the
 * sentence shows the count for vehicle 1.
 */
#include "dialogs/video_pop_up.h"

#include "platform/core/class_builder.h"
#include "platform/tween/tween.h"

namespace curbside {

CB_DEFINE_CLASS(VideoPopUp, cb::Component)
void VideoPopUp::Describe(cb::ClassBuilder<VideoPopUp>& c) {
  c.field("upgradeUnlockStr", &VideoPopUp::upgradeUnlockStr)
      .field("nVideosToWatch", &VideoPopUp::nVideosToWatch)
      .field("msg", &VideoPopUp::msg)
      .required()
      .op("ShowPopUp", &VideoPopUp::ShowPopUp)
      .op("Close", &VideoPopUp::Close)
      .op("Ok", &VideoPopUp::Ok)
      .op("GetNVideoCount", &VideoPopUp::GetNVideoCount)
      .op("GetExpectedStr", &VideoPopUp::GetExpectedStr);
}

// With {2, 3, 5}, index 1 gives 3, while 7 and -1 both give the last entry, 5.
int VideoPopUp::GetNVideoCount(int upgradeIndex) const {
  // A negative index counts as past the end rather than reading before the list.
  if (upgradeIndex >= 0 && static_cast<std::size_t>(upgradeIndex) < nVideosToWatch.size())
    return nVideosToWatch[static_cast<std::size_t>(upgradeIndex)];
  if (nVideosToWatch.empty()) return 5;
  return nVideosToWatch.back();
}

std::string VideoPopUp::GetExpectedStr(std::string str) const {
  static const std::string kPlaceholder = "XTIME";
  if (str.find(kPlaceholder) == std::string::npos) return str;
  const VideoUnlockHost* h = Host();
  const std::string count = std::to_string(GetNVideoCount(h ? h->ShownVehicle() : 1));
  for (std::size_t at = str.find(kPlaceholder); at != std::string::npos; at = str.find(kPlaceholder, at + count.size()))
    str.replace(at, kPlaceholder.size(), count);
  return str;
}

void VideoPopUp::ShowPopUp() {
  cb::TweenArgs open;
  open.target = cb::Vec3{1.f};
  open.time = 0.45f;
  open.delay = 0.45f;
  open.ease = cb::Ease::OutSine;
  cb::Tween::ScaleTo(gameObject(), open);
  if (cb::Text* t = msg.get()) t->text = GetExpectedStr(upgradeUnlockStr);
}

void VideoPopUp::Close() {
  cb::TweenArgs close;
  close.target = cb::Vec3{0.f};
  close.time = 0.35f;
  close.ease = cb::Ease::OutSine;
  cb::Tween::ScaleTo(gameObject(), close);
}

void VideoPopUp::Ok() {
  if (VideoUnlockHost* h = Host()) h->WatchToUnlock();
}

// VideoUnlockHost is not itself a Component, so the cast has to look across the object's bases at
// run time. An empty reference or a component without that interface gives nullptr, which callers
// check.
VideoUnlockHost* VideoPopUp::Host() const { return dynamic_cast<VideoUnlockHost*>(host.get()); }

}  // namespace curbside
