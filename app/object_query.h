#pragma once
// How scenario scripts name components, objects and fields:
//   Class            the first live component of that class, in creation order
//   Class#N          the N-th live one, from 1
//   Class[f=v]       the live one whose registered field f reads v
//   name             the first object of that name, active ones first
//   tag:TAG          the first active object with that tag
//   Class.field      a field; as an OBJECT, the object it refers to
//   Class.field[i]   an element of a list field
// Live means on an active object of the loaded scene (or a persistent one).
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/names.h"

namespace curbside {

struct ComponentQuery {
  const cb::ClassInfo* cls = nullptr;
  int nth = 1;
  std::string filterField;  // empty: no filter
  std::string filterValue;
};

class ObjectQuery {
 public:
  /// Parses a component form at the start of `text`; `rest` is what follows
  /// (".field..." or empty). False when the first word is no registered class.
  static bool ParseComponent(std::string_view text, ComponentQuery& q, std::string& rest, std::string& error);
  /// The live component the query names, or nullptr.
  static cb::Component* Find(const ComponentQuery& q);
  /// Resolves an OBJECT form; nullptr and a message naming what is missing.
  static cb::GameObject* Object(std::string_view text, std::string& error);
  /// Reads `Component.field` or `Component.field[i]`; false and a message when it cannot.
  static bool Field(std::string_view text, cb::Value& out, std::string& error);
  /// The component of a class (by registered name) on an object, or nullptr.
  static cb::Component* ComponentOn(const cb::GameObject& obj, std::string_view className);
};

}  // namespace curbside
