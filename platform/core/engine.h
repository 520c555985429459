#pragma once
// The engine: owns the objects of the loaded scene and the persistent ones,
// runs the frame, keeps time, timed calls, routines and scene loads.
//
// One frame, in order:
//   input (systems' BeginFrame) -> fixed steps of 1/60 s (systems' FixedStep,
//   contacts) -> Start of new components, Update -> timed calls -> routines ->
//   systems' AfterUpdate (tweens) -> LateUpdate -> systems' LateFrame ->
//   destroy queue -> scene load -> systems' Render.
//
// Virtual clock (headless, scripts, tests): every frame is exactly 1/60 s; a
// timed call, routine wait or tween due at time t runs in the first frame whose
// time is at or past t (within 1e-6 s).
//
// Holding the game: while a full-screen ad is on screen or the application is
// in the background, RunFrame runs no game frame: no Start, Update, timed
// calls, routines, tweens or physics; game time, unscaled time and the frame
// count stand still. The platform's part goes on: the real-time clock
// (realtimeSinceStartup) advances, systems get HeldFrame() (input, the ads
// SDK, the ad's screen), components that run while held (the platform's own
// screens over the game) get Update, and systems Render. The first game frame
// after a hold carries no time: the time since the last game frame was spent
// held.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace cb {

inline constexpr double kFixedStep = 1.0 / 60.0;
inline constexpr double kTimeEpsilon = 1e-6;

/// A platform layer that takes part in the frame (physics, tweens, input, render...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterUpdate() {}
  virtual void LateFrame() {}
  /// Called just before the objects of the old scene are destroyed.
  virtual void SceneUnloading() {}
  /// Called after a new scene has been built and woken.
  virtual void SceneLoaded(const std::string& /*name*/) {}
  virtual void Render() {}
  /// A frame while the game is held, in place of BeginFrame and the game frame (Render follows).
  virtual void HeldFrame() {}
  /// The game became held (true) or runs again (false).
  virtual void HoldChanged(bool /*held*/) {}
  /// An object is about to be destroyed (components still attached).
  virtual void ObjectDestroying(GameObject& /*obj*/) {}
  /// An object's active-in-hierarchy state changed.
  virtual void ObjectActiveChanged(GameObject& /*obj*/) {}
};

struct TimeState {
  double time = 0;  // game time, seconds
  double unscaledTime = 0;
  float deltaTime = 0;  // this frame, scaled
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = static_cast<float>(kFixedStep);
  std::uint64_t frameCount = 0;
  double realtimeSinceStartup = 0;  // the platform's clock: runs in every frame, held ones too
};

/// What holds the game (no game frame runs while any does).
enum class HoldReason : unsigned { Background = 1u << 0, FullScreenAd = 1u << 1 };

using SceneBuilder = std::function<void()>;
using ResourceFactory = std::function<void(GameObject&)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The one live engine (created by the app or a test).
  static Engine& Get();
  static bool Exists();

  // ---- time ----
  const TimeState& time() const { return time_; }
  void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  /// Runs one frame of `realSeconds` (the virtual clock passes kFixedStep).
  void RunFrame(double realSeconds = kFixedStep);
  void RunFrames(int n);
  /// Runs frames of the virtual clock until `seconds` of the real-time clock passed (while the
  /// game is held, only the platform's part of those frames runs).
  void RunFor(double seconds);

  // ---- objects ----
  /// A new root object in the scene being built or the loaded scene.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Queues an object (with its children) for destruction at the end of the frame.
  void Destroy(GameObject* obj, float delaySeconds = 0);
  /// Queues one component for destruction at the end of the frame.
  void Destroy(Component* c);
  /// The object survives scene loads (a child's root moves with it).
  void DontDestroyOnLoad(GameObject* obj);
  /// First active object of that name, or nullptr.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// Live objects in creation order (destroyed ones removed at end of frame).
  std::vector<GameObject*> Objects() const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && (includeInactive || c->gameObject().activeInHierarchy()))
        if (auto* t = ComponentCast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && (includeInactive || c->gameObject().activeInHierarchy()))
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    return out;
  }
  /// Components in creation order (entries can be null until the end of the frame).
  const std::vector<Component*>& Components() const { return components_; }

  // ---- scenes ----
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  /// Loads the scene at the end of this frame. Unknown names: an error line.
  void LoadScene(std::string_view name);
  /// Builds the scene now (outside a frame: at start-up and in tests).
  void LoadSceneNow(std::string_view name);
  const std::string& SceneName() const { return sceneName_; }
  int SceneIndex() const { return sceneIndex_; }
  bool SceneLoadPending() const { return !pendingScene_.empty(); }

  /// Objects created inside a build batch wake together when it ends (every
  /// Awake/OnEnable before any Start). Scene builds and resources use one.
  void BeginBuild();
  void EndBuild();

  // ---- resources created by name ----
  void RegisterResource(std::string name, ResourceFactory factory);
  bool HasResource(std::string_view name) const;
  /// A new object named after the resource, at a world position. Unknown: nullptr and an error line.
  GameObject* Instantiate(std::string_view resource, const Vec3& position = Vec3{0.f},
                          const Quat& rotation = Quat{1.f, 0.f, 0.f, 0.f}, GameObject* parent = nullptr);

  // ---- timed calls and routines ----
  void Invoke(Component& c, std::string_view op, double seconds, double repeatRate = -1);
  void CancelInvoke(Component& c, std::string_view op);  // empty op: all of c's
  bool IsInvoking(const Component& c, std::string_view op) const;
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle h);
  void StopRoutines(const Component& owner);
  bool RoutineRunning(RoutineHandle h) const;
  std::size_t RoutineCount() const;

  // ---- systems ----
  /// Adds a system (once). Each hook is called on the systems in the order they were added.
  void AddSystem(EngineSystem* s) { AddSystemWithHooks(s, kAllFrameHooks); }
  /// The same for a final class, whose overrides are known: the frame's hooks it leaves empty
  /// (BeginFrame, FixedStep, AfterUpdate, LateFrame, Render) are not called on it every frame.
  template <class S>
  requires(std::is_base_of_v<EngineSystem, S>&& std::is_final_v<S>) void AddSystem(S* s) {
    AddSystemWithHooks(s, FrameHooksOf<S>());
  }
  void RemoveSystem(EngineSystem* s);

  // ---- application ----
  /// The app went to the background (true) or came back (false): components hear it through
  /// OnApplicationPause, and the background holds the game.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  /// Holds the game for `reason` (or lets go of that hold).
  void SetHeld(HoldReason reason, bool held);
  /// Whether anything holds the game now.
  bool held() const { return holds_ != 0; }
  bool heldBy(HoldReason reason) const { return (holds_ & static_cast<unsigned>(reason)) != 0; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  int targetFrameRate = 60;
  std::string displayName = "Curbside";

  // Called by GameObject and Component.
  void OnAttached(Component* c);
  /// A component's OnEnable is about to fire (it became enabled and active).
  void OnComponentEnabling(Component* c);
  void OnBecameActive(GameObject& obj);
  void OnBecameInactive(GameObject& obj);
  /// A component's enabled flag changed (whether or not its OnEnable or OnDisable fires).
  void OnEnabledChanged() { ++liveness_; }
  bool building() const { return buildDepth_ > 0; }

 private:
  struct TimedCall {
    Ref<Component> target;
    std::string op;
    double due;
    double repeat;  // < 0: once
    std::uint64_t seq;
  };
  struct RoutineEntry {
    std::uint64_t id;
    Ref<Component> owner;
    Routine::Handle frame;
    bool stopped;  // stop asked while it was running: freed once it suspends
  };
  struct PendingDestroy {
    Ref<GameObject> obj;
    double due;
  };

  struct StartEntry {
    std::uint64_t serial;  // the component's creation order
    Ref<Component> component;
  };

  void WakeComponent(Component* c);
  void QueueStart(Component* c);
  // RunFrame calls these two only with work waiting: a start queued, a timed call due.
  void RunStarts();
  void RunUpdates();
  void RunTimedCalls();
  void RunRoutines();
  void RunLateUpdates();
  void RunHeldFrame();
  void FlushDestroyed();
  void DestroyNow(GameObject* obj);
  void Unlist(Component* c);  // its entries in the lists become null until compaction
  void LoadPendingScene();
  void UnloadSceneObjects();
  void CompactLists();
  void FinishStep(std::uint64_t id, bool ended);
  void FinishStepAt(std::size_t index, bool ended);
  void StopEntry(RoutineEntry& r);

  TimeState time_;
  std::uint64_t fixedStepsDone_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  // Only the components whose class overrides the hook, in creation order.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  // The places in one of those lists whose component would be called now (started, enabled,
  // active), as of `liveness`: most of a level's entries belong to hidden pages, and walking
  // them touches a cold object each, every frame. Made again when the liveness changed. Each
  // place keeps its component beside it, so a walk does not read the list itself.
  struct LivePlace {
    Component* component;
    std::size_t index;  // in the list
  };
  struct LiveEntries {
    std::vector<LivePlace> places;
    std::uint64_t liveness = ~std::uint64_t{0};
  };
  template <class Hook>
  void RunLive(const std::vector<Component*>& list, LiveEntries& live, Hook hook);
  LiveEntries liveUpdaters_;
  LiveEntries liveLateUpdaters_;
  // Moves on every change that can change whom the lists call: a component started, enabled or
  // disabled, listed or unlisted, an object activated or deactivated, a list compacted.
  std::uint64_t liveness_ = 0;
  // Components waiting for Start: queued when they first become active and enabled (again,
  // if they stopped being so before their Start), run in creation order.
  std::vector<StartEntry> startQueue_;
  std::vector<StartEntry> starting_;  // the pass being run
  std::uint64_t componentSerial_ = 0;
  bool listsHaveHoles_ = false;  // a destroy left null entries to compact away
  // The first null entry of each list (kNoHole: none): compaction starts there, so destroying
  // the newest objects (one-shot sounds, effects) does not rewrite the whole scene's lists.
  static constexpr std::size_t kNoHole = static_cast<std::size_t>(-1);
  std::size_t firstObjectHole_ = kNoHole;
  std::size_t firstComponentHole_ = kNoHole;
  std::size_t firstUpdaterHole_ = kNoHole;
  std::size_t firstLateUpdaterHole_ = kNoHole;
  std::vector<Component*> buildBatch_;
  int buildDepth_ = 0;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
  int sceneIndex_ = 0;

  std::map<std::string, ResourceFactory, std::less<>> resources_;

  std::vector<TimedCall> timedCalls_;
  std::uint64_t timedSeq_ = 0;
  // No timed call is due before this (none: infinity): a frame before it looks at none of them.
  double timedDueFloor_ = std::numeric_limits<double>::infinity();
  std::vector<RoutineEntry> routines_;
  std::uint64_t routineSeq_ = 0;
  bool routinesEnded_ = false;            // an entry lost its frame: RunRoutines drops such entries
  std::vector<std::uint64_t> executing_;  // routines being resumed, innermost last

  // The frame's hooks, as bits of a system's mask, and the index of each one's list.
  enum FrameHook { kHookBeginFrame, kHookFixedStep, kHookAfterUpdate, kHookLateFrame, kHookRender, kFrameHookCount };
  static constexpr unsigned kAllFrameHooks = (1u << kFrameHookCount) - 1;
  // The frame hooks S overrides, as a mask: a hook named with EngineSystem's own type is the
  // empty default. An override S keeps private cannot be named here and counts as one.
  template <class S>
  static constexpr unsigned FrameHooksOf() {
    using Plain = void (EngineSystem::*)();
    constexpr bool emptyBegin = requires { requires std::is_same_v<decltype(&S::BeginFrame), Plain>; };
    constexpr bool emptyStep = requires {
      requires std::is_same_v<decltype(&S::FixedStep), void (EngineSystem::*)(float)>;
    };
    constexpr bool emptyAfter = requires { requires std::is_same_v<decltype(&S::AfterUpdate), Plain>; };
    constexpr bool emptyLate = requires { requires std::is_same_v<decltype(&S::LateFrame), Plain>; };
    constexpr bool emptyRender = requires { requires std::is_same_v<decltype(&S::Render), Plain>; };
    return (emptyBegin ? 0u : 1u << kHookBeginFrame) | (emptyStep ? 0u : 1u << kHookFixedStep) |
           (emptyAfter ? 0u : 1u << kHookAfterUpdate) | (emptyLate ? 0u : 1u << kHookLateFrame) |
           (emptyRender ? 0u : 1u << kHookRender);
  }
  void AddSystemWithHooks(EngineSystem* s, unsigned hooks);
  std::vector<EngineSystem*> systems_;                                    // every one, for the hooks of rare events
  std::array<std::vector<EngineSystem*>, kFrameHookCount> frameSystems_;  // each frame hook's
  bool paused_ = false;
  unsigned holds_ = 0;
  bool resumeFrame_ = false;  // the next game frame is the first after a hold
  bool quitRequested_ = false;
};

/// The engine's clock, for code that reads time the way the game does.
namespace Time {
inline double time() { return Engine::Get().time().time; }
inline double unscaledTime() { return Engine::Get().time().unscaledTime; }
inline float deltaTime() { return Engine::Get().time().deltaTime; }
inline float unscaledDeltaTime() { return Engine::Get().time().unscaledDeltaTime; }
inline float timeScale() { return Engine::Get().time().timeScale; }
inline void SetTimeScale(float s) { Engine::Get().SetTimeScale(s); }
inline std::uint64_t frameCount() { return Engine::Get().time().frameCount; }
inline double realtimeSinceStartup() { return Engine::Get().time().realtimeSinceStartup; }
}  // namespace Time

}  // namespace cb
