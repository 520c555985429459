/*
 * Draws its random numbers from one shared generator, so each draw moves the sequence that later
 * draws see.
 */
#include "platform/core/random.h"

#include <random>

namespace cb::random {

namespace {
std::mt19937_64& Gen() {
  // Starts from random_device on first use; a later Seed replaces that state.
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}
}  // namespace

void Seed(std::uint64_t seed) { Gen().seed(seed); }

int Range(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(Gen());
}

int RangeExclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both ends, so (0, 3) draws 0, 1 or 2.
  return std::uniform_int_distribution<int>(lo, hi - 1)(Gen());
}

float RangeFloat(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  if (hi == lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(Gen());
}

float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(Gen()); }

}  // namespace cb::random
