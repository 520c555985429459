/*
 * Maps a progress fraction to an eased value by closed formulas and translates curves to and from
 * their stored names. A single name table, indexed by the curve's enum value, serves registration,
 * lookup and printing, so its order ties names to formulas. Evaluation clamps the input first,
 * then picks one formula; the bounce and power shapes share helpers that expect that clamped
 * range. The evaluation and the name lookups hold no state between calls, and an unknown name is
 * logged and answered with the caller's fallback.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/log.h"

namespace cb {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at 1: with d = 2.75 the first ends at t = 1/d, where n / (d * d) is
// exactly 1. The later ones dip to 0.75, 0.9375 and 0.984375 at their centres. Changing n, d or an
// offset alone opens a jump between the arcs.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float OutPow(float t, int p) { return 1.f - std::pow(1.f - t, static_cast<float>(p)); }
// Both halves give 0.5 at the middle: for p = 3, 4 * 0.125 on the left and 1 - 1 / 2 on the right.
float InOutPow(float t, int p) {
  return t < 0.5f ? std::pow(2.f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                  : 1.f - std::pow(-2.f * t + 2.f, static_cast<float>(p)) / 2.f;
}

// The position is the enum value, so a new curve needs its name at the matching index; swapping
// two entries would silently swap curves for everything that looks them up by name.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",           "spring",        "punch",           "easeInQuad",
    "easeOutQuad",      "easeInOutQuad", "easeInCubic",     "easeOutCubic",
    "easeInOutCubic",   "easeInQuart",   "easeOutQuart",    "easeInOutQuart",
    "easeInQuint",      "easeOutQuint",  "easeInOutQuint",  "easeInSine",
    "easeOutSine",      "easeInOutSine", "easeInExpo",      "easeOutExpo",
    "easeInOutExpo",    "easeInCirc",    "easeOutCirc",     "easeInOutCirc",
    "easeInBounce",     "easeOutBounce", "easeInOutBounce", "easeInBack",
    "easeOutBack",      "easeInOutBack", "easeInElastic",   "easeOutElastic",
    "easeInOutElastic",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for a negative char, which a non-ASCII byte can
  // be.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

void RegisterEaseNames() {
  // Scripts and scene data pass curves by their stored names.
  std::vector<std::pair<std::string, int>> values;
  for (int i = 0; i < kEaseCount; ++i) values.emplace_back(std::string(kNames[static_cast<std::size_t>(i)]), i);
  names::DescribeEnum<Ease>("Ease", std::move(values));
}

float EaseValue(Ease ease, float t) {
  // Keeps the square roots and fractional powers below off negative operands, and lets the end
  // checks return t itself as exactly 0 or 1.
  t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::Spring: {
      // A sine that speeds up, damped towards the end, over a line to the target.
      const float u = 1.f - t;
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1.f + 1.2f * u);
    }
    case Ease::Punch:
      // Three swings towards the target, each reaching less far; back at the start at t = 1.
      if (t <= 0.f || t >= 1.f) return 0.f;
      return std::sin(t * 6.f * kPi) * (1.f - t);
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    // The exponential forms never reach their ends on their own: pin them.
    case Ease::InExpo: return t <= 0.f ? 0.f : (t >= 1.f ? 1.f : std::pow(2.f, 10.f * t - 10.f));
    case Ease::OutExpo: return t >= 1.f ? 1.f : (t <= 0.f ? 0.f : 1.f - std::pow(2.f, -10.f * t));
    case Ease::InOutExpo:
      if (t <= 0.f || t >= 1.f) return t;
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half is a full bounce at double speed and half height: t = 0.25 takes OutBounce(0.5) =
    // 0.765625 and gives about 0.117.
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    // Leaves the 0 to 1 range on purpose: t = 0.5 gives about -0.088, and OutBack mirrors it at
    // about 1.088. Callers must accept such values.
    case Ease::InBack: {
      constexpr float c1 = 1.70158f;
      return (c1 + 1.f) * t * t * t - c1 * t * t;
    }
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      const float u = t - 1.f;
      return 1.f + (c1 + 1.f) * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c2 = 1.70158f * 1.525f;
      return t < 0.5f ? (4.f * t * t * ((c2 + 1.f) * 2.f * t - c2)) / 2.f
                      : ((2.f * t - 2.f) * (2.f * t - 2.f) * ((c2 + 1.f) * (2.f * t - 2.f) + c2) + 2.f) / 2.f;
    }
    case Ease::InElastic: {
      // Without this the formula would start at about -0.0005 instead of 0.
      if (t <= 0.f || t >= 1.f) return t;
      constexpr float c4 = 2.f * kPi / 3.f;
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * c4);
    }
    case Ease::OutElastic: {
      if (t <= 0.f || t >= 1.f) return t;
      constexpr float c4 = 2.f * kPi / 3.f;
      return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * c4) + 1.f;
    }
    case Ease::InOutElastic: {
      if (t <= 0.f || t >= 1.f) return t;
      constexpr float c5 = 2.f * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f
                      : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f + 1.f;
    }
  }
  // Reached only by a value matching no case, which then behaves as linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  // A negative value becomes a huge index in the cast, so one comparison covers both ends.
  return i < kNames.size() ? kNames[i] : std::string_view("linear");
}

// Tries full names and names without "ease" first ("outQuad"), then bare families. `out` is
// written only on a match, which EaseFromName relies on to keep its fallback.
bool ParseEase(std::string_view name, Ease& out) {
  for (int i = 0; i < kEaseCount; ++i) {
    std::string_view stored = kNames[static_cast<std::size_t>(i)];
    std::string_view bare = stored.substr(0, 4) == "ease" ? stored.substr(4) : stored;
    if (SameIgnoringCase(name, stored) || SameIgnoringCase(name, bare)) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  // A bare family name: its out form ("bounce" lands, "quad" decelerates).
  for (int i = 0; i < kEaseCount; ++i) {
    std::string_view stored = kNames[static_cast<std::size_t>(i)];
    // The prefix test must come first: substr(7) throws on a name shorter than seven characters,
    // such as "linear".
    if (stored.substr(0, 7) == "easeOut" && SameIgnoringCase(name, stored.substr(7))) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

Ease EaseFromName(std::string_view name, Ease fallback) {
  Ease e = fallback;
  if (!ParseEase(name, e)) log::Error("no easing curve named " + std::string(name));
  return e;
}

}  // namespace cb
