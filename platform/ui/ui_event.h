#pragma once
// A widget event (a button's click, a slider's change) with two kinds of
// handlers: the scene's, which stay for the widget's life, and those added at
// run time, which can be removed again. Scene handlers run first, each in the
// order added.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/names.h"
#include "platform/core/value.h"

namespace cb {

template <class... A>
class UiEvent {
 public:
  using Handler = std::function<void(A...)>;
  using ListenerId = std::uint64_t;

  /// A scene handler: it stays (RemoveAllListeners leaves it).
  void AddPersistentListener(Handler fn) { persistent_.push_back({std::move(fn), {}, {}, {}}); }
  /// A scene binding by name: calls `op` on `target` with `args`, or with the
  /// event's own arguments when `args` is empty. A destroyed target is skipped.
  void AddPersistentCall(Component& target, std::string op, ValueList args = {}) {
    persistent_.push_back({nullptr, Ref<Component>(&target), std::move(op), std::move(args)});
  }
  /// The same, named by member pointer where the code holds the object: the call keeps the
  /// registered name (scripts and listings see it), and a member function that is no
  /// operation of the target's class stops the program here, when the scene is built.
  template <class T, class P, std::enable_if_t<std::is_member_function_pointer_v<P>, int> = 0>
  void AddPersistentCall(T& target, P op, ValueList args = {}) {
    static_assert(std::is_base_of_v<Component, T>, "a named call goes to a component");
    static_assert(std::is_base_of_v<typename names_detail::MemberOf<P>::type, T>,
                  "the operation is a member of the target's class or a base");
    AddPersistentCall(static_cast<Component&>(target), names::OpNameOf(target.GetClassInfo(), op), std::move(args));
  }
  /// A run-time handler; the id removes it again.
  ListenerId AddListener(Handler fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  /// Removes one run-time handler; false when the id is not (or no longer) there.
  bool RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        listeners_.erase(it);
        return true;
      }
    return false;
  }
  /// Removes every run-time handler; the scene's stay.
  void RemoveAllListeners() { listeners_.clear(); }

  std::size_t persistentCount() const { return persistent_.size(); }
  /// Visits the scene bindings by name in order, as (target, operation, arguments); the
  /// handlers without a name are left out. For listings of how a scene is wired.
  template <class Fn>
  void ForEachPersistentCall(Fn&& fn) const {
    for (const auto& p : persistent_)
      if (!p.fn) fn(p.target.get(), p.op, p.args);
  }
  std::size_t listenerCount() const { return listeners_.size(); }

  /// Runs every handler. Handlers added or removed while it runs take effect next time.
  void Invoke(A... args) const {
    const auto persistent = persistent_;
    const auto listeners = listeners_;
    for (const auto& p : persistent) {
      if (p.fn) {
        p.fn(args...);
      } else if (Component* c = p.target.get()) {
        names::Call(*c, c->GetClassInfo(), p.op, p.args.empty() ? ValueList{Value(args)...} : p.args);
      }
    }
    for (const auto& l : listeners) l.fn(args...);
  }

 private:
  struct Persistent {
    Handler fn;
    Ref<Component> target;
    std::string op;
    ValueList args;
  };
  struct Listener {
    ListenerId id;
    Handler fn;
  };
  std::vector<Persistent> persistent_;
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace cb
