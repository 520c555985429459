#pragma once
// Seedable random numbers shared by the whole game. Seed once (--seed N) and
// every draw of a run repeats.
#include <cstdint>

namespace cb::random {

void Seed(std::uint64_t seed);
/// A whole number from lo to hi, both included.
int Range(int lo, int hi);
/// A whole number from lo up to but not including hi (lo when hi <= lo).
int RangeExclusive(int lo, int hi);
/// A float from lo to hi.
float RangeFloat(float lo, float hi);
/// A float in [0, 1).
float Value();

}  // namespace cb::random
