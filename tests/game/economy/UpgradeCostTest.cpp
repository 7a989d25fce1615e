#include "game/economy/UpgradeCost.h"

#include "game/economy/CostPowers.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// The rule itself: one multiplication per level from (1, 0), then the terms summed in order.
// Entry k - 1 is the price of k levels, for k up to buyAmount.
std::vector<GeneralMath> OneStepPerLevel(int lv, float baseCost, float costMultiplier,
                                         int buyAmount) {
    const auto factor = static_cast<double>(costMultiplier);
    GeneralMath price(1.0, 0);
    for (int i = 0; i < lv; ++i) {
        price = price * factor;
    }
    price = price * static_cast<double>(baseCost);
    std::vector<GeneralMath> sums{price};
    for (int i = 1; i < buyAmount; ++i) {
        price = price * factor;
        sums.push_back(sums.back() + price);
    }
    return sums;
}

std::uint64_t Bits(double number) {
    std::uint64_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
}

void ExpectSameBits(const GeneralMath& got, const GeneralMath& want, const std::string& what) {
    EXPECT_EQ(got.exponent, want.exponent) << what;
    EXPECT_EQ(Bits(got.value), Bits(want.value)) << what << got.ToString() << want.ToString();
}

// The content's multipliers, a fast growth, no growth, decay to zero, and a negative factor
// whose zero changes sign.
const float Multipliers[] = {1.16f, 1.15f, 1.045f, 1.05f, 1.5f, 3e38f, 1.0f, 0.5f, -0.5f};

// Around the kept marks and far past them.
const int Levels[] = {0, 1, 2, 10, 120, CostPowers::Spacing - 1, 65536, 65537, 200003, 1000000};

} // namespace

TEST(UpgradeCost, EqualsOneMultiplicationPerLevelToTheBit) {
    const int buyAmounts[] = {1, 10, 100};
    for (const float multiplier : Multipliers) {
        for (const int lv : Levels) {
            UpgradeCost cost(20.0f, multiplier);
            cost.Level(lv);
            const std::vector<GeneralMath> sums = OneStepPerLevel(lv, 20.0f, multiplier, 100);
            for (const int buyAmount : buyAmounts) {
                const std::string what = "x" + std::to_string(multiplier) + " level " +
                                         std::to_string(lv) + " buy " + std::to_string(buyAmount);
                ExpectSameBits(cost.Price(buyAmount), sums[static_cast<std::size_t>(buyAmount - 1)],
                               what);
            }
        }
    }
}

TEST(UpgradeCost, KeepsTheRuleAsTheLevelClimbsJumpsAndFalls) {
    // Purchases of a few levels, a jump past several marks, a reset and a level below zero.
    const int path[] = {1, 11, 111, 65600, 65601, 300000, 3, 0, -4, 7, 131072};
    for (const float multiplier : {1.16f, 1.045f, 0.5f}) {
        UpgradeCost cost(30.0f, multiplier);
        for (const int lv : path) {
            cost.Level(lv);
            ExpectSameBits(cost.Price(10), OneStepPerLevel(lv, 30.0f, multiplier, 10).back(),
                           "x" + std::to_string(multiplier) + " level " + std::to_string(lv));
        }
    }
}

TEST(UpgradeCost, StopsWhereEveryFurtherLevelGivesTheSame) {
    // Near the top of the ladder a few levels take the price to the largest number there is.
    const GeneralMath nearTop(5.0, std::numeric_limits<int>::max() - 7);
    GeneralMath walked = nearTop;
    for (int i = 0; i < 1000; ++i) {
        walked = walked * 3e38;
    }
    EXPECT_EQ(walked.value, std::numeric_limits<double>::max());
    ExpectSameBits(CostPowers::Grown(nearTop, 3e38, 1000), walked, "near the top");
    // No growth, and decay to zero, settle at once: the int's last level costs nothing to find.
    const int last = std::numeric_limits<int>::max();
    ExpectSameBits(CostPowers::At(1.0f, last), GeneralMath(1.0, 0), "x1");
    ExpectSameBits(CostPowers::At(0.5f, last), OneStepPerLevel(5000, 1.0f, 0.5f, 1).back(), "x0.5");
}
