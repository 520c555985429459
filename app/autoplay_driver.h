#pragma once
// AutoplayDriver: plays the game the way a person would, through the game's
// own inputs only: buttons by Click(), the pedals and steering buttons by
// Hold()/Release(). In the menu it picks the stored level and car; in the
// level it presses OK on the tutorial, drives the course's driving line,
// stops inside the bay, puts the lever into P, waits for the level-complete
// panel and presses Next. After a crash or a time-out it retries through the
// level-failed page, up to twice, then skips the level there (watching the
// skip's video) and goes on with the next.
//
// One line per level attempt goes to `out`:
//   level 3: completed in 41.2 s, 3 stars, score 2460
//   level 3: failed: crash          (or failed: time)
// and, at the end, when writes to the store failed on the way:
//   autoplay: 4 store writes did not reach the file
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/line_follower.h"
#include "courses/course_set.h"
#include "level/level_view.h"
#include "platform/core/engine.h"

namespace cb {
class PressWidget;
class ScrollRect;
}  // namespace cb

namespace curbside {

class GameHost;

class AutoplayDriver final : public cb::EngineSystem {
 public:
  /// Tries of one level before the driver goes on with the next.
  static constexpr int kTries = 3;
  /// Seconds without a level decided before the driver gives up.
  static constexpr double kStuckSeconds = 600;

  /// Joins the host's engine. Plays until `levels` levels are completed (0: no limit) or the last
  /// course is done.
  AutoplayDriver(GameHost& host, const CourseSet& courses, int levels, std::FILE* out);
  ~AutoplayDriver() override;
  AutoplayDriver(const AutoplayDriver&) = delete;
  AutoplayDriver& operator=(const AutoplayDriver&) = delete;

  /// The levels asked for are completed, the last course is done, or the driver is stuck; the game
  /// has been asked to quit.
  bool done() const { return done_; }
  /// 0 when every level played was completed and every store write of the run reached the file, else 1.
  int exitCode() const;
  int completed() const { return completed_; }

  void BeginFrame() override;
  /// A full-screen ad holds the game: the driver looks at it and closes it by the ads SDK's clock.
  void HeldFrame() override;

 private:
  enum class Phase { Arriving, Driving, Pausing, Parking, Results, Leaving, Failing, Skipping };

  void SceneStarted();
  void InMenu();
  void InLevel();
  void Drive(const LevelView& level);
  void OnLegEnd();
  void OnCompleted(const LevelView& level);
  void OnFailed();
  void WhileSkipping();
  void LevelDecided();
  /// Closes (or watches) a full-screen ad; true while one still covers the game.
  bool CloseAds();
  void Finish(bool stuck);
  static long long FailedWrites();

  // Input helpers: a click waits for the last one to have settled, as a person's would.
  bool Ready() const;
  bool Click(const char* object);
  bool Visible(const char* object) const;
  bool InView(cb::GameObject& card);
  void Stroke();
  enum class Widget { Gas, Brake, Left, Right };
  void Press(Widget which, float amount);
  void ReleaseAll();

  GameHost& host_;
  cb::Engine& engine_;
  const CourseSet& courses_;
  int target_;
  std::FILE* out_;

  int sceneIndex_ = -1;
  double sceneStart_ = 0;    // unscaled time the scene was loaded
  double nextAction_ = 0;    // unscaled time the next click may come
  double lastDecision_ = 0;  // unscaled time a level was last decided
  bool menuLoadAsked_ = false;
  bool menuPlayed_ = false;            // the menu's play was pressed: the level is loading
  std::set<std::string> menuClicked_;  // the menu's buttons pressed on this visit
  // A finger's stroke over a scroll area: `moving` frames of `step` UI units, then still until lifted.
  static constexpr int kStrokeFrames = 8;
  static constexpr int kStrokeHold = 6;
  static constexpr float kStrokeStep = 90.f;
  struct FingerStroke {
    cb::Ref<cb::ScrollRect> scroll;
    cb::Vec2 step{0.f};
    int moving = 0;
    int frames = 0;  // left until the finger lifts
  } stroke_;
  std::array<cb::Ref<cb::PressWidget>, 4> widgets_;  // the level's pedals and steering buttons

  // The level in play.
  int level_ = 0;
  const Course* course_ = nullptr;
  std::unique_ptr<LineFollower> follower_;
  Phase phase_ = Phase::Arriving;
  double phaseStart_ = 0;  // game time
  bool timedOut_ = false;
  bool parkAsked_ = false;
  bool reported_ = false;
  bool started_ = false;  // the car has set off on the line

  std::map<int, int> failures_;  // by level
  int skipTo_ = 0;               // level to store before the next start when a skip's video never came
  int completed_ = 0;
  int failedLevels_ = 0;
  bool done_ = false;
  bool stuck_ = false;
};

}  // namespace curbside
