/*
 * Gives a component its link to the object that owns it and to the engine. Name, tag and transform
 * are read through the owner, so they need one attached. Timed calls and routines are passed to
 * the single engine with this component as their owner. Only the enabled state is worked out here.
 */
#include "platform/core/component.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cb {

const ClassInfo& Component::StaticClass() {
  static const ClassInfo* info = names::MakeClass<Component>("Component", nullptr);
  return *info;
}

void Component::Describe(ClassBuilder<Component>& c) {
  c.property("enabled", [](const Component& self) { return self.enabled(); });
  c.property("gameObject", [](const Component& self) { return &self.gameObject(); });
}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The engine hears of every flag change, even on an inactive object; without an engine this step
  // is skipped.
  if (Engine::Exists()) Engine::Get().OnEnabledChanged();
  // Until the object is awake and active, only the flag changes and no hook runs.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (on && !enableFired_) {
    // Set before the hook runs, so a SetEnabled(false) made inside OnEnable still fires the
    // matching OnDisable.
    enableFired_ = true;
    Engine::Get().OnComponentEnabling(this);
    OnEnable();
  } else if (!on && enableFired_) {
    enableFired_ = false;
    OnDisable();
  }
}

void Component::Invoke(std::string_view op, float seconds) { Engine::Get().Invoke(*this, op, seconds); }
void Component::InvokeRepeating(std::string_view op, float seconds, float rate) {
  Engine::Get().Invoke(*this, op, seconds, rate);
}
void Component::CancelInvoke(std::string_view op) { Engine::Get().CancelInvoke(*this, op); }
void Component::CancelInvoke() { Engine::Get().CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view op) const { return Engine::Get().IsInvoking(*this, op); }

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Get().StartRoutine(*this, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string_view op) {
  // A routine-returning operation starts itself when called by name.
  names::Call(*this, GetClassInfo(), op);
  return {};
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }
void Component::StopAllRoutines() { Engine::Get().StopRoutines(*this); }

}  // namespace cb
