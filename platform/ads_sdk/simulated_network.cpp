/*
 * Plays an ad network on the engine's real-time clock. Load numbers a request and hands it to the
 * worker, and TakeAnswers turns a due outcome into a queued delivery; Show, the countdown and
 * closing queue theirs directly, and DeliverDue fires them. Requests and events share one counter,
 * seq_, which settles the order at equal times. A show that succeeds fills overlay_ and onScreen_
 * and holds the game; CloseNow clears both and releases it.
 */
#include "platform/ads_sdk/simulated_network.h"

#include <algorithm>

#include "platform/ads_sdk/banner_view.h"

namespace cb::ads {

namespace {
SimulatedNetwork* g_simulated = nullptr;

AdError ShowError(int code, const char* message) {
  AdError e;
  e.code = code;
  e.message = message;
  e.domain = "cb.ads.simulated";
  return e;
}

Delivery Of(Delivery::Kind kind) {
  Delivery d;
  d.kind = kind;
  return d;
}
}  // namespace

SimulatedConfig ConfigFor(Behaviour behaviour, std::uint64_t seed) {
  SimulatedConfig c;
  c.seed = seed;
  switch (behaviour) {
    case Behaviour::Fill: break;
    case Behaviour::NoFill: c.failShare = 1; break;
    case Behaviour::Slow: c.delay = 5; break;
  }
  return c;
}

double FullScreenOverlay::CountdownLeft(double now) const {
  if (format != AdFormat::Rewarded || rewardEarned) return 0;
  // Shown at 10 with a countdown of 5, rewardAt is 15: at 12 this gives 3, and at 16 it stops at
  // 0.
  return std::max(0.0, rewardAt - now);
}

SimulatedNetwork::SimulatedNetwork(Engine& engine, SimulatedConfig config)
    : engine_(engine), config_(config), worker_(config.seed) {
  engine_.AddSystem(this);
  SetNetwork(this);
  g_simulated = this;
}

SimulatedNetwork::~SimulatedNetwork() {
  // Another network may have been set since, and that one must stay.
  if (Network() == this) SetNetwork(nullptr);
  if (g_simulated == this) g_simulated = nullptr;
  // Without this the game would stay held by an ad that can no longer be closed.
  if (overlay_) engine_.SetHeld(HoldReason::FullScreenAd, false);
  engine_.RemoveSystem(this);
}

SimulatedNetwork* Simulated() { return g_simulated; }

// ---------------------------------------------------------------- queue

std::uint64_t SimulatedNetwork::Post(double due, std::function<void()> fire) {
  const std::uint64_t seq = ++seq_;
  queue_.push_back({due, seq, std::move(fire)});
  return seq;
}

std::uint64_t SimulatedNetwork::PostTo(double due, const std::shared_ptr<Ad>& ad, Delivery d) {
  // The closure shares ownership, so an ad the game has let go still exists when its event fires.
  return Post(due, [ad, d = std::move(d)] { ad->Deliver(d); });
}

void SimulatedNetwork::TakeAnswers() {
  for (LoadOutcome& o : worker_.TakeDue(Now())) {
    auto it = loading_.find(o.seq);
    if (it == loading_.end()) continue;
    Delivery d;
    d.kind = o.filled ? Delivery::Kind::Loaded : Delivery::Kind::FailedToLoad;
    d.error = std::move(o.error);
    d.native = std::move(o.native);
    std::shared_ptr<Ad> ad = std::move(it->second);
    loading_.erase(it);
    // Keeps the request's own time and number instead of taking new ones from Post, so the answer
    // sorts by when it was asked for.
    queue_.push_back({o.due, o.seq, [ad, d = std::move(d)] { ad->Deliver(d); }});
  }
}

// The rewarded video's countdown: at its end the reward is earned (and the video closes, when
// the player watches to the end and closes it).
void SimulatedNetwork::AdvanceScreen() {
  if (!overlay_ || overlay_->format != AdFormat::Rewarded || overlay_->rewardEarned) return;
  if (Now() + kTimeEpsilon < overlay_->rewardAt) return;
  overlay_->rewardEarned = true;
  Delivery d = Of(Delivery::Kind::EarnedReward);
  d.reward = Reward{"Reward", 10};
  // Dated at the countdown's end, not at the frame that noticed it: with rewardAt 15 and a frame
  // at 15.02, the reward sorts before a Closed posted at 15.02.
  PostTo(overlay_->rewardAt, onScreen_, std::move(d));
  if (overlay_->closeWhenEarned) CloseNow();
}

void SimulatedNetwork::HoldChanged(bool held) {
  if (!held) return;
  holdStart_ = Now();
  // Time and number are both needed. A load asked for earlier has a low number but a later time;
  // an event posted in the same instant has the same time but a higher number. With a mark of 7,
  // event 8 waits.
  holdMark_ = seq_;
}

void SimulatedNetwork::HeldFrame() {
  TakeAnswers();
  AdvanceScreen();
  // What happened up to the moment the game was held (the ad going up) is handed over at once, as
  // it would have been; what happens after waits for the game.
  DeliverDue(holdStart_, holdMark_);
}

void SimulatedNetwork::BeginFrame() {
  // Most frames have no load out and nothing queued: nothing to look through then.
  if (worker_.Outstanding() != 0) TakeAnswers();
  // Runs before delivery, so a reward that falls due now goes out in this same frame.
  AdvanceScreen();
  if (!queue_.empty()) DeliverDue(Now(), seq_);
}

void SimulatedNetwork::DeliverDue(double until, std::uint64_t lastSeq) {
  // Events posted while these run (a show from a handler, a new load) wait for the next frame.
  std::vector<Queued> due;
  // Events that stay move to the front and the due ones leave queue_ before any fires, since a
  // handler that posts would otherwise change the vector being walked.
  auto split = std::stable_partition(queue_.begin(), queue_.end(), [until, lastSeq](const Queued& q) {
    return q.due > until + kTimeEpsilon || q.seq > lastSeq;
  });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
  queue_.erase(split, queue_.end());
  std::sort(due.begin(), due.end(),
            [](const Queued& a, const Queued& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (Queued& q : due) q.fire();
}

// ---------------------------------------------------------------- requests

void SimulatedNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
  // Queued even though it is due now, so `done` does not run inside the caller's own call.
  Post(Now(), [done = std::move(done)] { done(InitializationStatus{}); });
}

void SimulatedNetwork::SetRequestConfiguration(const RequestConfiguration& config) { requestConfig_ = config; }

void SimulatedNetwork::Load(std::shared_ptr<Ad> ad, const AdRequest&) {
  if (!ad) return;
  const std::uint64_t seq = ++seq_;
  ++loadsRequested_[ad->format()];
  if (ad->format() == AdFormat::Banner) {
    auto known =
        std::find_if(banners_.begin(), banners_.end(), [&](const std::weak_ptr<Ad>& w) { return w.lock() == ad; });
    // A banner that loads again is not listed twice, and the weak pointer lets a dropped view go.
    if (known == banners_.end()) banners_.push_back(ad);
  }
  LoadJob job;
  job.seq = seq;
  job.due = Now() + config_.delay;
  job.format = ad->format();
  job.adUnitId = ad->adUnitId();
  job.failShare = config_.failShare;
  // Keeps the ad alive until its answer comes. The ad is moved from here, so the job had to read
  // its fields first.
  loading_[seq] = std::move(ad);
  worker_.Submit(std::move(job));
}

void SimulatedNetwork::Show(std::shared_ptr<Ad> ad) {
  // Formats that are not full-screen get no event at all from a show.
  if (!ad || ad->format() == AdFormat::Banner || ad->format() == AdFormat::Native) return;
  const double now = Now();
  Delivery d;
  d.kind = Delivery::Kind::FailedToShow;
  // The first match gives the error: a video shown again while still up gets code 2, not 1. The
  // forced failure comes last, so a show that would fail anyway does not use it up.
  if (overlay_)
    d.error = ShowError(2, "Another full-screen ad is showing.");
  else if (std::find(shownIds_.begin(), shownIds_.end(), ad->id()) != shownIds_.end())
    d.error = ShowError(1, "The ad has already been shown.");
  else if (ad->state() != AdState::Loaded)
    d.error = ShowError(4, "The ad is not ready.");
  else if (failNextShow_) {
    failNextShow_ = false;  // one show fails, the next goes up
    d.error = ShowError(3, "The ad failed to show.");
  }
  if (!d.error.message.empty()) {
    PostTo(now, ad, std::move(d));
    return;
  }
  // Entries stay for the network's lifetime, so an ad that was shown is refused even after another
  // load.
  shownIds_.push_back(ad->id());
  FullScreenOverlay o;
  o.format = ad->format();
  o.label = FormatName(ad->format());
  o.shownAt = now;
  o.rewardAt = now + config_.rewardSeconds;
  overlay_ = o;
  onScreen_ = ad;
  // These events are posted before the hold is set, so when this show starts the hold their
  // numbers lie within holdMark_ and HeldFrame can deliver them.
  PostTo(now, ad, Of(Delivery::Kind::Opened));
  if (ad->format() == AdFormat::AppOpen) {
    PostTo(now, ad, Of(Delivery::Kind::Impression));
    Delivery paid = Of(Delivery::Kind::Paid);
    paid.value = AdValue{"USD", 2500};
    PostTo(now, ad, std::move(paid));
  }
  // Up now, with the events of its going up: from here the ad holds the game.
  engine_.SetHeld(HoldReason::FullScreenAd, true);
}

// ---------------------------------------------------------------- the player

void SimulatedNetwork::CloseNow() {
  // A rewarded video closed before its countdown ends earns nothing.
  std::shared_ptr<Ad> ad = std::move(onScreen_);
  overlay_.reset();
  // Numbered past the hold's mark, so held frames leave it queued and BeginFrame delivers it.
  PostTo(Now(), ad, Of(Delivery::Kind::Closed));
  engine_.SetHeld(HoldReason::FullScreenAd, false);
}

bool SimulatedNetwork::EarnReward() {
  if (!overlay_ || overlay_->format != AdFormat::Rewarded) return false;
  overlay_->closeWhenEarned = true;
  AdvanceScreen();  // the countdown may have ended already
  // AdvanceScreen closes the video itself when the countdown ends in this call. An overlay still
  // up with its reward earned got there earlier, and only the close is left.
  if (overlay_ && overlay_->rewardEarned) CloseNow();
  return true;
}

bool SimulatedNetwork::WatchToReward() {
  if (!overlay_ || overlay_->format != AdFormat::Rewarded) return false;
  // Takes back an earlier EarnReward, so the countdown's end no longer closes the video.
  overlay_->closeWhenEarned = false;
  return true;
}

bool SimulatedNetwork::CloseFullScreen() {
  if (!overlay_) return false;
  CloseNow();
  return true;
}

// ---------------------------------------------------------------- behaviour and state

void SimulatedNetwork::SetBehaviour(Behaviour behaviour) {
  // Just the delay and the fail share are taken over; the reward countdown stays as configured,
  // and jobs already submitted keep their values.
  const SimulatedConfig c = ConfigFor(behaviour, config_.seed);
  config_.delay = c.delay;
  config_.failShare = c.failShare;
}

void SimulatedNetwork::SetFill(bool fill) { config_.failShare = fill ? 0 : 1; }
void SimulatedNetwork::SetFailShare(double share) { config_.failShare = std::clamp(share, 0.0, 1.0); }
void SimulatedNetwork::SetDelay(double seconds) { config_.delay = std::max(0.0, seconds); }

std::vector<BannerOverlay> SimulatedNetwork::Banners() const {
  std::vector<BannerOverlay> out;
  for (const std::weak_ptr<Ad>& w : banners_) {
    // The cast relies on Load listing only ads of the Banner format; an expired entry locks to
    // null and is skipped.
    auto banner = std::static_pointer_cast<BannerView>(w.lock());
    if (!banner || banner->destroyed()) continue;
    BannerOverlay b;
    b.label = banner->size() == AdSize::Banner ? "Banner" : "Medium rectangle";
    b.adUnitId = banner->adUnitId();
    b.size = banner->size();
    b.position = banner->position();
    b.visible = banner->visible();
    out.push_back(std::move(b));
  }
  return out;
}

int SimulatedNetwork::LoadsRequested(AdFormat format) const {
  // A format not yet requested has no entry, and looking it up with find adds none.
  auto it = loadsRequested_.find(format);
  return it == loadsRequested_.end() ? 0 : it->second;
}

}  // namespace cb::ads
