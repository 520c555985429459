#pragma once
// The live controller that a layer below it reaches through an interface of its own (the
// message pop-up asking the menu for its store, the ad facade handing an earned video to the
// level and the menu). The controller connects itself where it takes its `instance` slot, so
// the two are live together: empty before, and empty again once its object is destroyed or
// queued for it.
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace curbside {

template <class Host>
class HostSlot {
 public:
  /// Makes `c` the live host; it replaces the one before.
  template <class C>
  void Connect(C& c) {
    static_assert(std::is_base_of_v<cb::Component, C> && std::is_base_of_v<Host, C>,
                  "a host is a component that offers the interface");
    component_ = cb::Ref<cb::Component>(&c);
    host_ = &c;
  }
  /// The live host, or nullptr.
  Host* Get() const {
    const cb::Component* c = component_.get();
    return c && !c->gameObject().destroyQueued() ? host_ : nullptr;
  }

 private:
  cb::Ref<cb::Component> component_;
  Host* host_ = nullptr;
};

}  // namespace curbside
