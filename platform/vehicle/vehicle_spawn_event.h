#pragma once
// The process-wide event that reports a newly spawned vehicle (its controller's
// Start). Handlers check `AIControlled` themselves to pick the player's car.
#include <cstdint>
#include <functional>

namespace cb {

class CarController;

class VehicleSpawnEvent {
 public:
  using Handler = std::function<void(CarController&)>;

  /// A subscription; it ends with Unsubscribe() or when it goes out of scope.
  class Subscription {
   public:
    Subscription() = default;
    ~Subscription() { Unsubscribe(); }
    Subscription(Subscription&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    /// Stops the handler; safe to call twice or from inside the handler.
    void Unsubscribe();
    bool active() const { return id_ != 0; }

   private:
    friend class VehicleSpawnEvent;
    explicit Subscription(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
  };

  /// Calls `handler` for every vehicle spawned from now on, until the subscription ends.
  [[nodiscard]] static Subscription Subscribe(Handler handler);
  /// Ends a subscription (same as sub.Unsubscribe()).
  static void Unsubscribe(Subscription& sub) { sub.Unsubscribe(); }
  /// Reports a spawned vehicle to the handlers subscribed now, in subscription order.
  static void Fire(CarController& car);
  static std::size_t SubscriberCount();
};

}  // namespace cb
