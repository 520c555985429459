/*
 * Turns body styles into lower-case names and back by scanning one shared table, so the two
 * directions cannot disagree.
 */
#include "cars/car_body.h"

#include <array>
#include <utility>

namespace curbside {

namespace {
// A new style needs a row here and the count raised with it. The names are literals, so views of
// them never dangle.
constexpr std::array<std::pair<BodyStyle, std::string_view>, 9> kNames = {{{BodyStyle::Hatchback, "hatchback"},
                                                                           {BodyStyle::Saloon, "saloon"},
                                                                           {BodyStyle::Estate, "estate"},
                                                                           {BodyStyle::Suv, "suv"},
                                                                           {BodyStyle::Pickup, "pickup"},
                                                                           {BodyStyle::Van, "van"},
                                                                           {BodyStyle::Bus, "bus"},
                                                                           {BodyStyle::Sports, "sports"},
                                                                           {BodyStyle::Monster, "monster"}}};
}  // namespace

std::string_view BodyStyleName(BodyStyle style) {
  for (const auto& [s, name] : kNames)
    if (s == style) return name;
  // Reached only by a value without a row, which then reads back as Hatchback.
  return "hatchback";
}

std::optional<BodyStyle> BodyStyleNamed(std::string_view name) {
  // The match is exact and case-sensitive: "suv" gives Suv, "SUV" gives nothing.
  for (const auto& [s, n] : kNames)
    if (n == name) return s;
  return std::nullopt;
}

}  // namespace curbside
