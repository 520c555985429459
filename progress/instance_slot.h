#pragma once
// The live object of a controller's instance slot, reached by class name, for
// components that sit beside the controller rather than above it (a switch on
// a page calling the menu, a pop-up calling back into whichever controller
// opened it). The slot is the class's static field "instance".
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/value.h"

namespace curbside {

class InstanceSlot {
 public:
  InstanceSlot() = delete;
  /// The component in `className`'s instance slot, or nullptr when the class, the slot or its object is gone.
  static cb::Component* Get(std::string_view className);
  /// Calls `op` on that component; false (nothing called) when the slot is empty.
  static bool Call(std::string_view className, std::string_view op, const cb::ValueList& args = {});
  /// Reads a registered field of that component; an empty value when the slot is empty or has no such field.
  static cb::Value Read(std::string_view className, std::string_view field);
};

}  // namespace curbside
