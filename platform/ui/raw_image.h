#pragma once
// A texture drawn as it is in its rect (an ad icon, a direction sign), tinted
// by a colour. Disabling the component switches its drawing off.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cb {

class RawImage final : public Component {
  CB_COMPONENT(RawImage)
 public:
  /// Name of the texture resource; empty draws nothing.
  std::string texture;
  Color color{1.f, 1.f, 1.f, 1.f};
  /// Whether a pointer press on the image's rect lands on it.
  bool raycastTarget = true;
};

}  // namespace cb
