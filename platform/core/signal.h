#pragma once
// Signal<Args...>: a typed list of subscribers to one event. Emitting calls them
// synchronously, on the emitting thread, in the order they were added, exactly
// where the event happens; a subscriber may drop the signal's owner meanwhile.
// A lower layer raises what happened on one of these, and a higher one subscribes,
// so the lower one never names the code that reacts.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace cb {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a subscriber; it stays for the life of the signal.
  Signal& operator+=(Handler h) {
    handlers_.push_back(std::move(h));
    return *this;
  }
  /// Calls every subscriber. The owner can die inside a subscriber: they run from a copy.
  void Invoke(const Args&... args) const {
    const std::vector<Handler> copy = handlers_;
    for (const Handler& h : copy) h(args...);
  }
  std::size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace cb
