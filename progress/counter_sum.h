#pragma once
// Sums of stored counters (coins, scores, watch counts, the level number).
// The store gives back whatever int was written, any int at all, so a sum of a
// stored value and a change may leave the int range: it stops at the range's
// bound instead (2147483647 coins plus a level's reward stays 2147483647),
// where wrapping round would be undefined and a balance of minus two billion.
#include <climits>

namespace curbside {

/// `stored + change`, held within INT_MIN..INT_MAX.
constexpr int CounterSum(int stored, long long change) {
  // |change| up to 2^63 - 1 and |stored| up to 2^31: clamp the change first so the sum cannot overflow.
  const long long c = change > 2LL * INT_MAX ? 2LL * INT_MAX : change < 2LL * INT_MIN ? 2LL * INT_MIN : change;
  const long long sum = static_cast<long long>(stored) + c;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace curbside
