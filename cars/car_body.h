#pragma once
// CarBody: how a car looks, beside how it drives: its body style, where its
// cabin sits and how long it is, and the colour of its trim (bumpers, grille,
// sills). The body's outer size is the car's collision box (CarTuning::size),
// so what the player sees is what collides.
#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace curbside {

enum class BodyStyle { Hatchback, Saloon, Estate, Suv, Pickup, Van, Bus, Sports, Monster };

struct CarBody {
  BodyStyle style = BodyStyle::Hatchback;
  /// Centre of the cabin from the middle of the body, as a share of the length (forward positive).
  float cabinOffset = -0.06f;
  /// Length of the cabin at its foot, as a share of the body's length.
  float cabinLength = 0.55f;
  cb::Color trim{0.13f, 0.13f, 0.15f, 1.f};
};

/// "hatchback", "saloon", "estate", "suv", "pickup", "van", "bus", "sports", "monster".
std::string_view BodyStyleName(BodyStyle style);
/// The style of that name, or nothing.
std::optional<BodyStyle> BodyStyleNamed(std::string_view name);

}  // namespace curbside
