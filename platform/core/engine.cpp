#include "platform/core/engine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace cb {

namespace {
Engine* g_engine = nullptr;

// Calls `f` on every system, on a copy of the list (a system may add or remove systems
// meanwhile), kept on the stack: the frame calls this seven times. Most of the frame's lists
// hold one or two systems: those are read before any is called, with no copy made.
template <class F>
void EachSystem(const std::vector<EngineSystem*>& systems, F&& f) {
  constexpr std::size_t kOnStack = 16;
  if (systems.size() == 1) {
    f(*systems[0]);
    return;
  }
  if (systems.size() == 2) {
    EngineSystem* const first = systems[0];
    EngineSystem* const second = systems[1];
    f(*first);
    f(*second);
    return;
  }
  if (systems.size() > kOnStack) {
    const std::vector<EngineSystem*> copy(systems);
    for (EngineSystem* s : copy) f(*s);
    return;
  }
  std::array<EngineSystem*, kOnStack> copy;
  const std::size_t n = systems.size();
  std::copy(systems.begin(), systems.end(), copy.begin());
  for (std::size_t i = 0; i < n; ++i) f(*copy[i]);
}
}  // namespace

Engine::Engine() {
  assert(!g_engine && "one engine at a time");
  g_engine = this;
}

Engine::~Engine() {
  // Tear down everything: routines first (their frames may point at components).
  for (auto& r : routines_) routine_detail::Destroy(r.frame);
  routines_.clear();
  timedCalls_.clear();
  for (auto& o : objects_)
    if (o && !o->transform().parent()) DestroyNow(o.get());
  objects_.clear();
  components_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  startQueue_.clear();
  g_engine = nullptr;
}

Engine& Engine::Get() {
  assert(g_engine && "no engine");
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

// ---------------------------------------------------------------- frame

void Engine::RunFrame(double realSeconds) {
  time_.realtimeSinceStartup += realSeconds;
  if (held()) return RunHeldFrame();
  if (resumeFrame_) {
    resumeFrame_ = false;
    realSeconds = 0;
  }
  const double scaled = realSeconds * time_.timeScale;
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(realSeconds);
  time_.unscaledTime += realSeconds;
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;

  EachSystem(frameSystems_[kHookBeginFrame], [&](EngineSystem& s) { s.BeginFrame(); });

  // Fixed steps: one for every 1/60 s boundary of game time passed, at most 5
  // in a frame so a long stall does not snowball.
  // For a value not below zero the conversion cuts off what floor would (without a call for it).
  const double steps = time_.time / kFixedStep + kTimeEpsilon;
  const auto target = static_cast<std::uint64_t>(steps >= 0 ? steps : std::floor(steps));
  if (target > fixedStepsDone_ + 5) fixedStepsDone_ = target - 5;
  while (fixedStepsDone_ < target) {
    ++fixedStepsDone_;
    EachSystem(frameSystems_[kHookFixedStep], [&](EngineSystem& s) { s.FixedStep(static_cast<float>(kFixedStep)); });
  }

  // Each of these has nothing to do in most frames: that is seen here, without a call.
  if (!startQueue_.empty()) RunStarts();
  RunUpdates();
  if (timedDueFloor_ <= time_.time + kTimeEpsilon) RunTimedCalls();
  if (!routines_.empty()) RunRoutines();
  EachSystem(frameSystems_[kHookAfterUpdate], [&](EngineSystem& s) { s.AfterUpdate(); });
  RunLateUpdates();
  EachSystem(frameSystems_[kHookLateFrame], [&](EngineSystem& s) { s.LateFrame(); });
  if (!componentDestroyQueue_.empty() || !destroyQueue_.empty() || listsHaveHoles_) FlushDestroyed();
  if (!pendingScene_.empty()) LoadPendingScene();
  EachSystem(frameSystems_[kHookRender], [&](EngineSystem& s) { s.Render(); });
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n && !quitRequested_; ++i) RunFrame(kFixedStep);
}

void Engine::RunFor(double seconds) {
  const double end = time_.realtimeSinceStartup + seconds;
  while (time_.realtimeSinceStartup + kTimeEpsilon < end && !quitRequested_) RunFrame(kFixedStep);
}

void Engine::RunHeldFrame() {
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->HeldFrame();
  const std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c && c->runsWhileHeld_ && c->started_ && c->enabled_ && c->owner_->activeInHierarchy()) c->Update();
  }
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->Render();
}

void Engine::SetHeld(HoldReason reason, bool held) {
  const bool before = this->held();
  if (held)
    holds_ |= static_cast<unsigned>(reason);
  else
    holds_ &= ~static_cast<unsigned>(reason);
  if (before == this->held()) return;
  if (!this->held()) resumeFrame_ = true;
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->HoldChanged(this->held());
}

void Engine::RunStarts() {
  auto bySerial = [](const StartEntry& a, const StartEntry& b) { return a.serial < b.serial; };
  starting_.swap(startQueue_);
  if (!std::is_sorted(starting_.begin(), starting_.end(), bySerial))
    std::sort(starting_.begin(), starting_.end(), bySerial);
  for (std::size_t i = 0; i < starting_.size(); ++i) {
    Component* c = starting_[i].component.get();
    if (!c) continue;
    c->startQueued_ = false;
    // One that stopped being active and enabled leaves the queue; it is queued again when its
    // OnEnable next fires.
    if (c->destroyQueued_ || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    ++liveness_;
    c->Start();
    if (startQueue_.empty()) continue;
    // Queued by this Start: those created after it start in this pass, in their place; earlier
    // ones (already passed over) next frame.
    const std::uint64_t now = starting_[i].serial;
    const auto later = std::stable_partition(startQueue_.begin(), startQueue_.end(),
                                             [now](const StartEntry& e) { return e.serial < now; });
    if (later == startQueue_.end()) continue;
    starting_.insert(starting_.end(), later, startQueue_.end());
    startQueue_.erase(later, startQueue_.end());
    if (!std::is_sorted(starting_.begin() + static_cast<std::ptrdiff_t>(i) + 1, starting_.end(), bySerial))
      std::sort(starting_.begin() + static_cast<std::ptrdiff_t>(i) + 1, starting_.end(), bySerial);
  }
  starting_.clear();
}

void Engine::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.push_back({c->serial_, Ref<Component>(c)});
}

void Engine::OnComponentEnabling(Component* c) { QueueStart(c); }

// Calls `hook` on each entry of `list` that is live when its turn comes, in the list's order,
// as a walk of the whole list would; ones added meanwhile wait a frame. The walk visits only the
// entries live at its start, until a hook changes anyone's liveness: from there on it checks
// every later entry, so a component enabled or activated by an earlier one's hook is still
// called in the same frame.
template <class Hook>
void Engine::RunLive(const std::vector<Component*>& list, LiveEntries& live, Hook hook) {
  auto Live = [](const Component* c) { return c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy(); };
  const std::size_t n = list.size();
  if (live.liveness != liveness_) {
    live.places.clear();
    for (std::size_t i = 0; i < n; ++i)
      if (Live(list[i])) live.places.push_back({list[i], i});
    live.liveness = liveness_;
  }
  // Until a hook changes anyone's liveness, each place holds an entry found live and still live:
  // it is called without its flags, or its object's, being read again.
  for (std::size_t k = 0; k < live.places.size(); ++k) {
    const LivePlace place = live.places[k];
    hook(*place.component);
    if (live.liveness == liveness_) continue;
    for (std::size_t j = place.index + 1; j < n; ++j)
      if (Component* c = list[j]; Live(c)) hook(*c);
    return;
  }
}

void Engine::RunUpdates() {
  RunLive(updaters_, liveUpdaters_, [](Component& c) { c.Update(); });
}

void Engine::RunLateUpdates() {
  RunLive(lateUpdaters_, liveLateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(std::move(name), sceneIndex_);
  GameObject* raw = obj.get();
  raw->listIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  if (parent) {
    raw->scene_ = parent->scene_;
    raw->transform().SetParent(&parent->transform());
  }
  return raw;
}

void Engine::OnAttached(Component* c) {
  ++liveness_;
  c->serial_ = ++componentSerial_;
  c->listIndex_ = components_.size();
  components_.push_back(c);
  if (c->hasUpdate_) {
    c->updateIndex_ = updaters_.size();
    updaters_.push_back(c);
  }
  if (c->hasLateUpdate_) {
    c->lateUpdateIndex_ = lateUpdaters_.size();
    lateUpdaters_.push_back(c);
  }
  if (buildDepth_ > 0)
    buildBatch_.push_back(c);
  else if (c->owner_->activeInHierarchy())
    WakeComponent(c);
}

void Engine::WakeComponent(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->enableFired_ && c->owner_->activeInHierarchy() && !c->destroyQueued_) {
    c->enableFired_ = true;
    QueueStart(c);
    c->OnEnable();
  }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Component*> batch;
  batch.swap(buildBatch_);
  std::vector<Ref<Component>> refs(batch.begin(), batch.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->owner_->activeInHierarchy()) WakeComponent(c);
}

void Engine::OnBecameActive(GameObject& obj) {
  ++liveness_;
  if (buildDepth_ == 0) {
    std::vector<Ref<Component>> refs;
    for (auto& c : obj.components_) refs.emplace_back(c.get());
    for (auto& r : refs)
      if (Component* c = r.get()) WakeComponent(c);
  }
  EachSystem(systems_, [&](EngineSystem& s) { s.ObjectActiveChanged(obj); });
}

void Engine::OnBecameInactive(GameObject& obj) {
  ++liveness_;
  for (auto& c : obj.components_) {
    StopRoutines(*c);  // routines end when their object is deactivated
    if (c->enableFired_) {
      c->enableFired_ = false;
      c->OnDisable();
    }
  }
  EachSystem(systems_, [&](EngineSystem& s) { s.ObjectActiveChanged(obj); });
}

void Engine::Destroy(GameObject* obj, float delaySeconds) {
  if (!obj) return;
  destroyQueue_.push_back({Ref<GameObject>(obj), time_.time + delaySeconds});
  if (delaySeconds <= 0) obj->destroyQueued_ = true;
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyQueued_) return;
  c->destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  GameObject& root = obj->transform().root().gameObject();
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = 0;
    for (Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
  }
}

GameObject* Engine::Find(std::string_view name, bool includeInactive) const {
  for (auto& o : objects_)
    if (o && !o->destroyQueued_ && o->name == name && o->activeInHierarchy()) return o.get();
  if (includeInactive)
    for (auto& o : objects_)
      if (o && !o->destroyQueued_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o && !o->destroyQueued_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->destroyQueued_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Engine::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

void Engine::DestroyNow(GameObject* obj) {
  // Children first are unhooked with their parent; all receive OnDisable/OnDestroy.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
  }
  for (GameObject* g : order) {
    EachSystem(systems_, [&](EngineSystem& s) { s.ObjectDestroying(*g); });
    for (auto& c : g->components_) {
      StopRoutines(*c);
      if (c->enableFired_) {
        c->enableFired_ = false;
        c->OnDisable();
      }
    }
    for (auto& c : g->components_)
      if (c->awoken_) c->OnDestroy();
  }
  if (Transform* p = obj->transform().parent()) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &obj->transform()), sib.end());
    // Watchers leave with their components above; any left over stop counting for the parents.
    if (const std::uint32_t left = obj->transform().watched_) p->Watch(-static_cast<int>(left));
    obj->transform().parent_ = nullptr;
  }
  for (GameObject* g : order) {
    for (auto& c : g->components_) Unlist(c.get());
    firstObjectHole_ = std::min(firstObjectHole_, g->listIndex_);
    objects_[g->listIndex_].reset();  // g is gone from here on
  }
  listsHaveHoles_ = true;
}

void Engine::Unlist(Component* c) {
  ++liveness_;
  components_[c->listIndex_] = nullptr;
  firstComponentHole_ = std::min(firstComponentHole_, c->listIndex_);
  if (c->hasUpdate_) {
    updaters_[c->updateIndex_] = nullptr;
    firstUpdaterHole_ = std::min(firstUpdaterHole_, c->updateIndex_);
  }
  if (c->hasLateUpdate_) {
    lateUpdaters_[c->lateUpdateIndex_] = nullptr;
    firstLateUpdaterHole_ = std::min(firstLateUpdaterHole_, c->lateUpdateIndex_);
  }
  listsHaveHoles_ = true;
}

void Engine::FlushDestroyed() {
  for (std::size_t guard = 0; guard < 8 && (!componentDestroyQueue_.empty() || !destroyQueue_.empty()); ++guard) {
    const bool anyComponent = !componentDestroyQueue_.empty();
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      StopRoutines(*c);
      if (c->enableFired_) {
        c->enableFired_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      Unlist(c);
      auto& list = c->owner_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    // Objects destroyed with a delay wait here for their time; while none is due and no component
    // was destroyed, another round would find the same, so none is taken.
    const double until = time_.time + kTimeEpsilon;
    if (std::none_of(destroyQueue_.begin(), destroyQueue_.end(),
                     [until](const PendingDestroy& d) { return d.due <= until; })) {
      if (anyComponent) continue;
      break;
    }
    std::vector<PendingDestroy> later;
    std::vector<PendingDestroy> now;
    for (auto& d : destroyQueue_) (d.due <= until ? now : later).push_back(d);
    destroyQueue_.swap(later);
    for (auto& d : now)
      if (GameObject* g = d.obj.get()) DestroyNow(g);
  }
  // Components die only by being unlisted, which leaves holes: without them no timed call lost
  // its target.
  if (!listsHaveHoles_) return;
  CompactLists();
  timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(), [](auto& t) { return !t.target.get(); }),
                    timedCalls_.end());
}

namespace {

// Closes the null entries of `list` from `firstHole` on, keeping the order, and tells each
// entry that moved its new place.
template <class List, class SetPlace>
void CompactFrom(List& list, std::size_t firstHole, SetPlace setPlace) {
  std::size_t k = std::min(firstHole, list.size());
  for (std::size_t i = k; i < list.size(); ++i)
    if (list[i]) {
      setPlace(*list[i], k);
      list[k++] = std::move(list[i]);
    }
  list.resize(k);
}

}  // namespace

void Engine::CompactLists() {
  ++liveness_;
  listsHaveHoles_ = false;
  CompactFrom(components_, firstComponentHole_, [](Component& c, std::size_t k) { c.listIndex_ = k; });
  CompactFrom(updaters_, firstUpdaterHole_, [](Component& c, std::size_t k) { c.updateIndex_ = k; });
  CompactFrom(lateUpdaters_, firstLateUpdaterHole_, [](Component& c, std::size_t k) { c.lateUpdateIndex_ = k; });
  CompactFrom(objects_, firstObjectHole_, [](GameObject& o, std::size_t k) { o.listIndex_ = k; });
  firstComponentHole_ = firstUpdaterHole_ = firstLateUpdaterHole_ = firstObjectHole_ = kNoHole;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    log::Error("no scene named " + std::string(name));
    return;
  }
  pendingScene_ = std::string(name);
}

void Engine::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    log::Error("no scene named " + std::string(name));
    return;
  }
  pendingScene_ = std::string(name);
  LoadPendingScene();
}

void Engine::UnloadSceneObjects() {
  EachSystem(systems_, [&](EngineSystem& s) { s.SceneUnloading(); });
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_)
    if (o && o->scene_ != 0 && !o->transform().parent()) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (GameObject* g = r.get()) DestroyNow(g);
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(), [](auto& d) { return !d.obj.get(); }),
                      destroyQueue_.end());
  FlushDestroyed();
}

void Engine::LoadPendingScene() {
  if (pendingScene_.empty()) return;
  std::string name;
  name.swap(pendingScene_);
  UnloadSceneObjects();
  ++sceneIndex_;
  sceneName_ = name;
  log::Trace("scene: " + name);
  BeginBuild();
  scenes_[name]();
  EndBuild();
  EachSystem(systems_, [&](EngineSystem& s) { s.SceneLoaded(name); });
}

// ---------------------------------------------------------------- resources

void Engine::RegisterResource(std::string name, ResourceFactory factory) {
  resources_[std::move(name)] = std::move(factory);
}

bool Engine::HasResource(std::string_view name) const { return resources_.find(name) != resources_.end(); }

GameObject* Engine::Instantiate(std::string_view resource, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
  auto it = resources_.find(resource);
  if (it == resources_.end()) {
    log::Error("no resource named " + std::string(resource));
    return nullptr;
  }
  BeginBuild();
  GameObject* obj = CreateObject(std::string(resource), parent);
  obj->transform().SetPosition(position);
  obj->transform().SetRotation(rotation);
  it->second(*obj);
  EndBuild();
  return obj;
}

// ---------------------------------------------------------------- timed calls

void Engine::Invoke(Component& c, std::string_view op, double seconds, double repeatRate) {
  if (!c.GetClassInfo().FindOp(op)) {
    log::Error("Invoke: no operation " + c.GetClassInfo().name + "." + std::string(op));
    return;
  }
  const double due = time_.time + std::max(0.0, seconds);
  timedCalls_.push_back({Ref<Component>(&c), std::string(op), due, repeatRate, ++timedSeq_});
  timedDueFloor_ = std::min(timedDueFloor_, due);
}

void Engine::CancelInvoke(Component& c, std::string_view op) {
  Ref<Component> me(&c);
  timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(),
                                   [&](const TimedCall& t) { return t.target == me && (op.empty() || t.op == op); }),
                    timedCalls_.end());
}

bool Engine::IsInvoking(const Component& c, std::string_view op) const {
  Ref<Component> me(const_cast<Component*>(&c));
  return std::any_of(timedCalls_.begin(), timedCalls_.end(),
                     [&](const TimedCall& t) { return t.target == me && (op.empty() || t.op == op); });
}

void Engine::RunTimedCalls() {
  // Due calls run in order of due time, then of scheduling. A call made by a
  // call that is already due runs in this frame too.
  for (int guard = 0; guard < 1000; ++guard) {
    auto best = timedCalls_.end();
    for (auto it = timedCalls_.begin(); it != timedCalls_.end(); ++it) {
      if (it->due > time_.time + kTimeEpsilon) continue;
      if (best == timedCalls_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)) best = it;
    }
    if (best == timedCalls_.end()) break;
    TimedCall call = *best;
    if (call.repeat > 0) {
      best->due += call.repeat;
      best->seq = ++timedSeq_;
    } else {
      timedCalls_.erase(best);
    }
    if (Component* c = call.target.get(); c && !c->destroyQueued_) {
      if (const Operation* o = c->GetClassInfo().FindOp(call.op)) o->invoke(c, {});
    }
  }
  timedDueFloor_ = std::numeric_limits<double>::infinity();
  for (const TimedCall& t : timedCalls_) timedDueFloor_ = std::min(timedDueFloor_, t.due);
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.destroyQueued_) {
    log::Error("StartRoutine on inactive object " + owner.name());
    h.destroy();
    return {};
  }
  const std::uint64_t id = ++routineSeq_;
  routines_.push_back({id, Ref<Component>(&owner), h, false});
  executing_.push_back(id);
  const bool ended = routine_detail::Begin(h);
  executing_.pop_back();
  FinishStep(id, ended);
  return {id};
}

void Engine::FinishStep(std::uint64_t id, bool ended) {
  // From the back: a routine just started is at or near the end.
  for (std::size_t i = routines_.size(); i-- > 0;)
    if (routines_[i].id == id) {
      FinishStepAt(i, ended);
      return;
    }
}

void Engine::FinishStepAt(std::size_t index, bool ended) {
  RoutineEntry& r = routines_[index];
  if (!r.frame) return;
  Component* owner = r.owner.get();
  if (ended || r.stopped || !owner || owner->destroyQueued_ || !owner->gameObject().activeInHierarchy()) {
    routine_detail::Destroy(r.frame);
    r.frame = {};
    routinesEnded_ = true;
  }
}

void Engine::StopEntry(RoutineEntry& r) {
  if (!r.frame) return;
  // A routine cannot free its own frame while it runs: it is freed once it suspends.
  if (std::find(executing_.begin(), executing_.end(), r.id) != executing_.end()) {
    r.stopped = true;
    return;
  }
  routine_detail::Destroy(r.frame);
  r.frame = {};
  routinesEnded_ = true;
}

void Engine::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (auto& r : routines_)
    if (r.id == handle.id) StopEntry(r);
}

void Engine::StopRoutines(const Component& owner) {
  Ref<Component> me(const_cast<Component*>(&owner));
  for (auto& r : routines_)
    if (r.owner == me) StopEntry(r);
}

bool Engine::RoutineRunning(RoutineHandle h) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const RoutineEntry& r) { return r.id == h.id && r.frame && !r.stopped; });
}

std::size_t Engine::RoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return r.frame && !r.stopped; }));
}

void Engine::RunRoutines() {
  const std::size_t n = routines_.size();  // routines started now first run next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (!routines_[i].frame || routines_[i].stopped) continue;
    const std::uint64_t id = routines_[i].id;
    Component* owner = routines_[i].owner.get();
    if (!owner || owner->destroyQueued_) {
      FinishStepAt(i, true);
      continue;
    }
    executing_.push_back(id);
    const bool ended = routine_detail::Step(routines_[i].frame, time_.time, time_.unscaledTime, time_.frameCount);
    executing_.pop_back();
    FinishStepAt(i, ended);  // entries are only appended while routines run, so i still names this one
  }
  if (!routinesEnded_) return;  // every entry still has its frame
  routinesEnded_ = false;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.frame; }),
                  routines_.end());
}

// ---------------------------------------------------------------- systems, app

void Engine::AddSystemWithHooks(EngineSystem* s, unsigned hooks) {
  if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
  systems_.push_back(s);
  for (std::size_t h = 0; h < frameSystems_.size(); ++h)
    if (hooks & (1u << h)) frameSystems_[h].push_back(s);
}

void Engine::RemoveSystem(EngineSystem* s) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
  for (auto& list : frameSystems_) list.erase(std::remove(list.begin(), list.end(), s), list.end());
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Going away, the game hears it before it stops; coming back, it runs again before it hears it
  // (what it does then, an app-open ad say, may hold it anew).
  if (!paused) SetHeld(HoldReason::Background, false);
  std::vector<Ref<Component>> refs(components_.begin(), components_.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->awoken_ && c->owner_->activeInHierarchy()) c->OnApplicationPause(paused);
  if (paused) SetHeld(HoldReason::Background, true);
}

}  // namespace cb
