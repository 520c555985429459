/*
 * Keeps a process-wide list of handlers, each under its own id, and calls them when a vehicle is
 * reported. A Subscription holds just the id, and ending it removes the entry with that id.
 */
#include "platform/vehicle/vehicle_spawn_event.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cb {

namespace {

struct Entry {
  std::uint64_t id;
  VehicleSpawnEvent::Handler handler;
};

std::vector<Entry>& Handlers() {
  static std::vector<Entry> handlers;
  return handlers;
}

// Incremented before use, so the first id is 1 and 0 can mean no subscription.
std::uint64_t g_nextId = 0;

}  // namespace

VehicleSpawnEvent::Subscription& VehicleSpawnEvent::Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) {
    Unsubscribe();
    // Leaves the source with id 0, so its destructor does not end the moved subscription.
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void VehicleSpawnEvent::Subscription::Unsubscribe() {
  if (!id_) return;
  auto& h = Handlers();
  h.erase(std::remove_if(h.begin(), h.end(), [this](const Entry& e) { return e.id == id_; }), h.end());
  id_ = 0;
}

VehicleSpawnEvent::Subscription VehicleSpawnEvent::Subscribe(Handler handler) {
  const std::uint64_t id = ++g_nextId;
  Handlers().push_back({id, std::move(handler)});
  return Subscription(id);
}

void VehicleSpawnEvent::Fire(CarController& car) {
  // A handler may subscribe or unsubscribe: walk a copy, skipping ones that ended.
  const std::vector<Entry> now = Handlers();
  for (const Entry& e : now) {
    // Looked up afresh for each entry, since the handler before it may have changed the list.
    const auto& h = Handlers();
    if (std::any_of(h.begin(), h.end(), [&](const Entry& x) { return x.id == e.id; })) e.handler(car);
  }
}

std::size_t VehicleSpawnEvent::SubscriberCount() { return Handlers().size(); }

}  // namespace cb
