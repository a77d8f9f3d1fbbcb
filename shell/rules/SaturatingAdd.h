#pragma once
// Counts that build up over many runs and are kept in the preference store (the item tally, the
// award's total) stop at the ends of the int range: one more never wraps round to the other sign.

#include <limits>

namespace game {

constexpr int AddSaturating(int a, int b) noexcept {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace game
