#pragma once
// What the video unlock pop-up needs of the page that opens it (the menu, which
// sits above the pop-ups): the vehicle it shows and the start of the unlock.
namespace curbside {

class VideoUnlockHost {
 public:
  /// The number of the vehicle on show, the one a watched video counts towards.
  virtual int ShownVehicle() const = 0;
  /// Starts the rewarded-video unlock of that vehicle.
  virtual void WatchToUnlock() = 0;

 protected:
  ~VideoUnlockHost() = default;
};

}  // namespace curbside
