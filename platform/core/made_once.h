#pragma once
// MadeOnce: something made the first time it is asked for, and once only, even when several
// threads ask at the same moment. A texture painted in code and a mesh built in code wait on one,
// so what is never drawn is never made.
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

namespace cb {

class MadeOnce {
 public:
  /// Nothing to make: always done.
  MadeOnce() = default;
  /// `make` runs at the first Ensure(), and is let go of after.
  explicit MadeOnce(std::function<void()> make) : make_(std::move(make)), done_(false) {}
  MadeOnce(const MadeOnce&) = delete;
  MadeOnce& operator=(const MadeOnce&) = delete;

  void Ensure() const {
    if (done_.load(std::memory_order_acquire)) return;
    std::call_once(once_, [this] {
      make_();
      make_ = nullptr;
      done_.store(true, std::memory_order_release);
    });
  }
  bool done() const { return done_.load(std::memory_order_acquire); }

 private:
  mutable std::function<void()> make_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> done_{true};
};

}  // namespace cb
