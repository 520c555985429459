/*
 * Gives each engine object a slot in the shared handle table and frees it on destruction, reusing
 * the last freed slot first.
 */
#include "platform/core/handle.h"

namespace cb {

namespace {
using handles::detail::Slot;
using handles::detail::Table;
Table& T() { return handles::detail::TheTable(); }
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
  // Handles to the old object stop matching, even after reuse.
  ++s.generation;
  // After 4294967295 the count wraps to 0 and restarts at 1.
  if (s.generation == 0) s.generation = 1;
  t.free.push_back(index_);
  --t.live;
}

namespace handles {
std::size_t LiveCount() { return T().live; }
}  // namespace handles

}  // namespace cb
