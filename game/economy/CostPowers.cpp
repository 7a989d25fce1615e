#include "game/economy/CostPowers.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// The powers at 0, Spacing, 2 Spacing, ... as far as any price has asked. Settled once the last
// one is a fixed point: every later power is that one.
struct Ladder {
    std::vector<GeneralMath> marks{GeneralMath(1.0, 0)};
    bool settled = false;
};

template <class T> auto Bits(T number) {
    using Word = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    Word bits;
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
}

// Equal to the bit: 0 and -0 lead apart under a negative factor.
bool Same(const GeneralMath& a, const GeneralMath& b) {
    return a.exponent == b.exponent && Bits(a.value) == Bits(b.value);
}

// Keyed by the multiplier's bits, so even a NaN finds its own ladder.
Ladder& LadderOf(float costMultiplier) {
    static std::unordered_map<std::uint32_t, Ladder> ladders;
    return ladders[Bits(costMultiplier)];
}

} // namespace

GeneralMath CostPowers::Grown(GeneralMath power, double factor, int levels) {
    for (int i = 0; i < levels; ++i) {
        const GeneralMath next = power * factor;
        if (Same(next, power)) {
            break;
        }
        power = next;
    }
    return power;
}

GeneralMath CostPowers::At(float costMultiplier, int lv) {
    if (lv <= 0) {
        return {1.0, 0};
    }
    const auto factor = static_cast<double>(costMultiplier);
    Ladder& ladder = LadderOf(costMultiplier);
    const auto mark = static_cast<std::size_t>(lv / Spacing);
    while (ladder.marks.size() <= mark && !ladder.settled) {
        const GeneralMath next = Grown(ladder.marks.back(), factor, Spacing);
        ladder.marks.push_back(next);
        ladder.settled = Same(next * factor, next);
    }
    if (mark >= ladder.marks.size()) {
        return ladder.marks.back();
    }
    return Grown(ladder.marks[mark], factor, lv % Spacing);
}
