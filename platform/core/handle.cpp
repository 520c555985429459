#include "platform/core/handle.h"

namespace cb {

namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};
Table& T() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = T();
  if (!t.free.empty()) {
    index_ = t.free.back();
    t.free.pop_back();
  } else {
    index_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index_].object = this;
  generation_ = t.slots[index_].generation;
  ++t.live;
}

Object::~Object() {
  Table& t = T();
  Slot& s = t.slots[index_];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  t.free.push_back(index_);
  --t.live;
}

namespace handles {
Object* Resolve(std::uint32_t index, std::uint32_t generation) {
  Table& t = T();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.object : nullptr;
}
std::size_t LiveCount() { return T().live; }
}  // namespace handles

}  // namespace cb
