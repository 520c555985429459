#pragma once
// Weak handles between engine objects: an index and a generation into one
// process-wide slot table. Zero means none. A handle reads empty once its
// target is destroyed, so a stale handle never dangles.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace cb {

class Object;

/// Base of every engine object a handle can name (GameObject, Component).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t HandleIndex() const { return index_; }
  std::uint32_t HandleGeneration() const { return generation_; }

 private:
  std::uint32_t index_;
  std::uint32_t generation_;
};

namespace handles {
namespace detail {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};
// Made on first use (objects may be made before main); inline, as resolving a handle is done
// many times a frame and should cost a load and a compare, not a call.
inline Table& TheTable() {
  static Table t;
  return t;
}
}  // namespace detail

/// The live object in a slot, or nullptr when the generation no longer matches.
inline Object* Resolve(std::uint32_t index, std::uint32_t generation) {
  const detail::Table& t = detail::TheTable();
  if (index >= t.slots.size()) return nullptr;
  const detail::Slot& s = t.slots[index];
  return s.generation == generation ? s.object : nullptr;
}
/// How many slots hold a live object (for leak checks in tests).
std::size_t LiveCount();
}  // namespace handles

/// A weak reference to an engine object of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) {
      index_ = static_cast<const Object*>(target)->HandleIndex();
      generation_ = static_cast<const Object*>(target)->HandleGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// The target, or nullptr when none or destroyed. Checked on every call.
  T* get() const {
    if (index_ == 0) return nullptr;
    return static_cast<T*>(handles::Resolve(index_, generation_));
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { index_ = generation_ = 0; }

  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace cb
