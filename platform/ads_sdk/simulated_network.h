#pragma once
// SimulatedNetwork: a test-ad network for the desktop and for tests. Loads are
// served by a worker thread (LoadWorker) and fail for a set share of
// requests with an error text; every event reaches the game through one
// queue, emptied on the main thread at the start of a game frame. The SDK
// keeps its own clock, the engine's real-time clock, which runs while the
// game is held. Each event carries the time at which it may be delivered (a
// load: request time + delay) and events go out in (time, request order), so
// a run on the virtual clock repeats exactly.
//
// A shown full-screen ad is another screen in front of the game, as on a
// phone: it holds the game (Engine::SetHeld) until it closes. The events of
// its going up (opening, presented) reach the game at once; those that arrive
// while it is held wait, in order, for the first game frame after the hold. Its state is drawn by AdOverlayView: "Test
// ad" and its format, with a close button. A rewarded video counts down `rewardSeconds` of the SDK's clock; then the
// reward is earned and its close button shows. The overlay never touches the game's time scale. Banners are drawn from
// Banners(): visible flag, size and position.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/load_worker.h"
#include "platform/core/engine.h"

namespace cb::ads {

/// How the network answers: every request filled, none filled, or filled after a long wait.
enum class Behaviour { Fill, NoFill, Slow };

struct SimulatedConfig {
  double delay = 0.5;        // seconds from a request to its answer
  double failShare = 0;      // share of requests with no fill
  double rewardSeconds = 5;  // a rewarded video's countdown
  std::uint64_t seed = 1;    // which requests fail
};

/// The settings of a behaviour: fill 0.5 s, nofill 0.5 s and every request failing, slow 5 s.
SimulatedConfig ConfigFor(Behaviour behaviour, std::uint64_t seed = 1);

/// The full-screen ad on screen.
struct FullScreenOverlay {
  AdFormat format = AdFormat::Interstitial;
  std::string title = "Test ad";
  std::string label;    // the format's name
  double shownAt = 0;   // the SDK's clock (the engine's real-time clock)
  double rewardAt = 0;  // rewarded: when the countdown ends, on the SDK's clock
  bool rewardEarned = false;
  bool closeWhenEarned = false;  // the player watches to the end, then closes

  /// Seconds left on a rewarded video's countdown at unscaled time `now`; 0 for other formats.
  double CountdownLeft(double now) const;
  /// Whether the close button shows (a rewarded video: once its reward is earned).
  bool CloseShown() const { return format != AdFormat::Rewarded || rewardEarned; }
};

/// One banner as the renderer draws it.
struct BannerOverlay {
  std::string title = "Test ad";
  std::string label;  // "Banner" or "Medium rectangle"
  std::string adUnitId;
  AdSize size = AdSize::Banner;
  AdPosition position = AdPosition::Top;
  bool visible = false;
};

class SimulatedNetwork final : public AdNetwork, public EngineSystem {
 public:
  /// Joins the engine's systems and becomes the current network until destroyed; the engine must outlive it.
  SimulatedNetwork(Engine& engine, SimulatedConfig config = {});
  ~SimulatedNetwork() override;
  SimulatedNetwork(const SimulatedNetwork&) = delete;
  SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

  // AdNetwork
  void Initialize(std::function<void(const InitializationStatus&)> done) override;
  void SetRequestConfiguration(const RequestConfiguration& config) override;
  void Load(std::shared_ptr<Ad> ad, const AdRequest& request) override;
  void Show(std::shared_ptr<Ad> ad) override;

  /// Delivers every event whose time has come, in (time, request order).
  void BeginFrame() override;
  /// While the game is held the SDK's clock runs (loads are answered, a video counts down), but
  /// its events wait for the game.
  void HeldFrame() override;
  /// Notes when a hold began: what was due by then still reaches the game at once.
  void HoldChanged(bool held) override;

  // ---- behaviour (applies to later requests) ----
  void SetBehaviour(Behaviour behaviour);
  /// true: every later request fills; false: every later request fails with "No fill.".
  void SetFill(bool fill);
  void SetFailShare(double share);
  void SetDelay(double seconds);
  const SimulatedConfig& config() const { return config_; }
  const RequestConfiguration& requestConfiguration() const { return requestConfig_; }

  // ---- the player ----
  /// The player watches the rewarded video on screen to the end and closes it: the reward is earned
  /// when the countdown ends (at once if it has), then the video closes. False when no rewarded video is up.
  bool EarnReward();
  /// The player watches the rewarded video on screen to its reward and leaves it open (it waits for
  /// CloseFullScreen). False when no rewarded video is up.
  bool WatchToReward();
  /// The player closes the full-screen ad on screen; a rewarded video closed early grants nothing.
  /// False when none is up.
  bool CloseFullScreen();
  /// The next show of a full-screen ad fails to show ("The ad failed to show.") and nothing goes up.
  void FailNextShow() { failNextShow_ = true; }

  // ---- what is on screen ----
  /// The full-screen ad on screen, or nullptr.
  const FullScreenOverlay* Overlay() const { return overlay_ ? &*overlay_ : nullptr; }
  /// Every banner view that has been loaded and still exists, in creation order.
  std::vector<BannerOverlay> Banners() const;

  // ---- counts ----
  /// Load requests of a format made so far.
  int LoadsRequested(AdFormat format) const;
  /// Events waiting for their time, loads in flight included.
  std::size_t PendingEvents() const { return queue_.size() + worker_.Outstanding(); }

 private:
  struct Queued {
    double due;
    std::uint64_t seq;
    std::function<void()> fire;
  };

  double Now() const { return engine_.time().realtimeSinceStartup; }
  std::uint64_t Post(double due, std::function<void()> fire);
  std::uint64_t PostTo(double due, const std::shared_ptr<Ad>& ad, Delivery d);
  void TakeAnswers();
  /// Fires the queued events due by `until` and posted no later than `lastSeq`, in (time, request order).
  void DeliverDue(double until, std::uint64_t lastSeq);
  void AdvanceScreen();
  void CloseNow();

  Engine& engine_;
  SimulatedConfig config_;
  RequestConfiguration requestConfig_;
  LoadWorker worker_;
  std::uint64_t seq_ = 0;
  std::vector<Queued> queue_;
  std::map<std::uint64_t, std::shared_ptr<Ad>> loading_;  // by request seq
  std::map<AdFormat, int> loadsRequested_;
  std::vector<std::uint64_t> shownIds_;  // an ad shows once
  std::vector<std::weak_ptr<Ad>> banners_;
  std::optional<FullScreenOverlay> overlay_;
  std::shared_ptr<Ad> onScreen_;
  bool failNextShow_ = false;
  double holdStart_ = 0;        // the SDK's time the game was last held
  std::uint64_t holdMark_ = 0;  // the last event posted by then
};

/// The live simulated network, or nullptr. The scenario runner and the autoplay driver act through it.
SimulatedNetwork* Simulated();

}  // namespace cb::ads
