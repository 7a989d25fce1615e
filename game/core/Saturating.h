#pragma once

#include <algorithm>
#include <limits>

// Counts the player adds to (gold, tickets, chests, levels) stop at the largest int instead of
// wrapping round to a negative number that would show, save and refuse to import.
inline int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}
