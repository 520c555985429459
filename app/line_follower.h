#pragma once
// LineFollower: drives a car along a course's driving line with the pedals
// and the steering buttons, as a careful player would. The line is cut into
// legs where the gear changes or a point asks for a wait; each leg is followed
// by pure pursuit (steer for a point a little ahead on the line), at the
// points' speeds, slowing down to stop at the leg's end. The follower only
// says how far to press each control; the autoplay driver presses them.
#include <cstddef>
#include <vector>

#include "courses/course.h"
#include "platform/core/math.h"

namespace curbside {

/// What the follower knows of the car each frame.
struct CarState {
  cb::Vec2 position{0.f};      // the car's centre on the ground (x, z)
  cb::Vec2 forward{0.f, 1.f};  // unit, on the ground
  float speed = 0.f;           // m/s along forward (negative backwards)
  float wheelbase = 2.5f;      // m
  float steerLimit = 35.f;     // degrees the front wheels turn at full steering, at this speed
};

/// How far to press each control, 0..1.
struct Controls {
  float gas = 0.f;
  float brake = 0.f;
  float left = 0.f;
  float right = 0.f;
};

class LineFollower {
 public:
  /// Slower than this (m/s) the car counts as standing.
  static constexpr float kStandingSpeed = 0.05f;

  explicit LineFollower(std::vector<LinePoint> line);

  /// The controls for this frame; moves on along the current leg.
  Controls Drive(const CarState& car);
  /// The car has come to a stand at the end of the current leg.
  bool AtLegEnd() const { return stopped_; }
  /// The last leg is done.
  bool Finished() const { return stopped_ && legEnd_ + 1 >= line_.size(); }
  /// Seconds to wait at the end of the current leg.
  float LegWait() const { return line_[legEnd_].wait; }
  Gear LegGear() const { return line_[legStart_ + 1].gear; }
  /// The gear of the leg after this one (this leg's when it is the last).
  Gear NextLegGear() const;
  /// Starts the next leg (after the wait and any gear change).
  void NextLeg();
  /// Picks the line up where the car stands (a restart at a save point): the nearest segment and its leg.
  void StartFrom(cb::Vec2 position);
  /// Metres left to the end of the current leg, along the line.
  float remaining() const { return remaining_; }
  std::size_t legEnd() const { return legEnd_; }

 private:
  std::size_t LegEndFrom(std::size_t start) const;
  // The nearest point of the leg to `p`: sets seg_ and returns the share along it.
  float Project(cb::Vec2 p);
  cb::Vec2 LookAhead(float share, float distance) const;

  std::vector<LinePoint> line_;
  std::size_t legStart_ = 0;
  std::size_t legEnd_ = 0;
  std::size_t seg_ = 0;  // the leg's segment from point seg_ to seg_ + 1
  float remaining_ = 0.f;
  bool stopping_ = false;
  bool stopped_ = false;
};

}  // namespace curbside
