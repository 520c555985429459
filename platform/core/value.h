#pragma once
// The values that names carry: operation arguments and readable fields.
#include <string>
#include <variant>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace cb {

class GameObject;

/// An object reference inside a Value: the object itself (a reference to a
/// component reads as the object that carries it). Empty when none or destroyed.
struct ObjectValue {
  Ref<GameObject> object;
};

struct Value;
using ValueList = std::vector<Value>;

struct Value {
  std::variant<std::monostate, bool, int, double, std::string, Vec2, Vec3, Vec4, ObjectValue, ValueList> v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(i) {}
  Value(double d) : v(d) {}
  Value(float f) : v(static_cast<double>(f)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(Vec2 x) : v(x) {}
  Value(Vec3 x) : v(x) {}
  Value(Vec4 x) : v(x) {}
  Value(ObjectValue o) : v(o) {}
  Value(ValueList l) : v(std::move(l)) {}

  bool IsNone() const { return v.index() == 0; }
  template <class T>
  const T* As() const {
    return std::get_if<T>(&v);
  }
  /// A readable form: numbers as written, vectors "x,y,z", objects by name or "none".
  std::string ToString() const;
};

}  // namespace cb
