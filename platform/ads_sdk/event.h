#pragma once
// Event<Args...>: the subscriber list of one ad event. Handlers run on the
// main thread, in the order they were added, when the network delivers it.
#include <functional>
#include <utility>
#include <vector>

namespace cb::ads {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; it stays for the life of the ad.
  Event& operator+=(Handler h) {
    handlers_.push_back(std::move(h));
    return *this;
  }
  /// Calls every handler. A handler may drop the ad that owns this event.
  void Invoke(const Args&... args) const {
    const std::vector<Handler> copy = handlers_;  // the owner can die inside a handler
    for (const Handler& h : copy) h(args...);
  }
  std::size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace cb::ads
