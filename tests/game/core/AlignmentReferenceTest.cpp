// Addition and subtraction against the rules written out plainly: every division by ten done,
// one at a time. Shortcuts in the type must give the same bits.
#include "game/core/GeneralMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

// Brings a mantissa from the lower rung to the higher one. Rung 0 holds plain units and rung 1
// thousands, so a gap that starts from 0 is two short of its decimal places: 1 to 0 is 3 places, 4
// to 0 is 6, while 7 to 1 is 6 as it stands.
double ReferenceAligned(double mantissa, int higher, int lower) {
    // Needs higher >= lower. Unsigned arithmetic keeps the gap defined even where the int
    // difference would overflow.
    const unsigned gap = static_cast<unsigned>(higher) - static_cast<unsigned>(lower);
    unsigned places = gap % 3 == 0 ? gap : gap + 2;
    places = std::min(places, 700u); // every finite mantissa is zero by then
    for (unsigned i = 0; i < places; ++i) {
        mantissa /= 10.0;
    }
    return mantissa;
}

// On equal rungs a counts as the higher operand. The sum climbs at most one rung: 600 + 500 at
// rung 1 is 1100, given as 1.1 at rung 4. A large negative sum that is still finite stays on its
// rung, since only sums from 1000 up are lifted.
GeneralMath ReferenceAdd(GeneralMath a, GeneralMath b) {
    const GeneralMath high = a.exponent >= b.exponent ? a : b;
    const GeneralMath low = a.exponent >= b.exponent ? b : a;
    const double aligned = ReferenceAligned(low.value, high.exponent, low.exponent);
    double sum = aligned + high.value;
    int rung = high.exponent;
    // Finite operands never overflow: a sum too large is taken a rung up.
    if (std::isinf(sum) && std::isfinite(aligned) && std::isfinite(high.value)) {
        // Each part is scaled before adding because the plain sum no longer fits: 1e308 + 1e308
        // becomes 1e305 + 1e305, one rung up.
        sum = aligned / 1000.0 + high.value / 1000.0;
        rung = rung == 0 ? 1 : rung + 3;
    } else if (sum >= 1000.0) {
        sum /= 1000.0;
        rung = rung == 0 ? 1 : rung + 3;
    }
    return {sum, rung};
}

// A subtrahend on a higher rung gives plain zero, whatever the mantissas: 5000 at rung 0 less 1 at
// rung 1 is (0, 0).
GeneralMath ReferenceSubtract(GeneralMath big, GeneralMath small) {
    if (small.exponent > big.exponent) {
        return {};
    }
    const double aligned = ReferenceAligned(small.value, big.exponent, small.exponent);
    const double difference = big.value - aligned;
    if (std::isinf(difference) && std::isfinite(aligned) && std::isfinite(big.value)) {
        return {big.value / 1000.0 - aligned / 1000.0, big.exponent == 0 ? 1 : big.exponent + 3};
    }
    // The result keeps its rung when it is at least 1, when no lower rung exists, or when scaling
    // by 1000 would overflow, as with -1e306.
    if (difference >= 1.0 || big.exponent <= 0 || std::isinf(difference * 1000.0)) {
        return {difference, big.exponent};
    }
    // One rung down and no further: 1.2 - 0.5 at rung 4 gives 700 at rung 1, and 3 - 3 gives (0,
    // 1), not (0, 0).
    return {difference * 1000.0, big.exponent == 1 ? 0 : big.exponent - 3};
}

// Same bits, so NaNs and signed zeros count too.
void ExpectSameBits(GeneralMath actual, GeneralMath expected, GeneralMath a, GeneralMath b,
                    const char* operation) {
    std::uint64_t actualBits = 0, expectedBits = 0;
    std::memcpy(&actualBits, &actual.value, sizeof actualBits);
    std::memcpy(&expectedBits, &expected.value, sizeof expectedBits);
    EXPECT_EQ(actualBits, expectedBits)
        << operation << " of (" << a.value << ", " << a.exponent << ") and (" << b.value << ", "
        << b.exponent << "): " << actual.value << " vs " << expected.value;
    EXPECT_EQ(actual.exponent, expected.exponent) << operation;
}

void ExpectBothLikeReference(GeneralMath a, GeneralMath b) {
    ExpectSameBits(a + b, ReferenceAdd(a, b), a, b, "sum");
    ExpectSameBits(a - b, ReferenceSubtract(a, b), a, b, "difference");
}

TEST(AlignmentReference, RandomOperandsAcrossGapsAndMagnitudes) {
    std::mt19937_64 random(20240613);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> rung(0, 40);
    std::uniform_int_distribution<int> magnitude(-20, 20);
    for (int i = 0; i < 200000; ++i) {
        // Rungs run 1, 4, 7 and so on to 121. Taking 0.1 off makes about a tenth of b's mantissas
        // negative, and every seventh b sits at rung 0 to cover the uneven gap.
        const GeneralMath a(unit(random) * std::pow(10.0, magnitude(random)), 3 * rung(random) + 1);
        const GeneralMath b((unit(random) - 0.1) * std::pow(10.0, magnitude(random)),
                            i % 7 == 0 ? 0 : 3 * rung(random) + 1);
        ExpectBothLikeReference(a, b);
        ExpectBothLikeReference(b, a);
        // Stops at the first failing pair instead of reporting thousands.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(AlignmentReference, OnTheEdgeOfMakingADifference) {
    // The lower mantissa brought down to within a few last places of the higher one, where
    // the divisions' rounding decides whether the sum moves.
    const double ulp = std::nextafter(1.0, 2.0) - 1.0;
    std::vector<GeneralMath> lows;
    // These places match the rung gaps 5, 6 and 7 below, so a matching pair aligns to about share
    // * ulp. Near 1.0 a sum turns at half an ulp, but a difference at a quarter, as doubles just
    // below 1 lie twice as close.
    for (int places = 15; places <= 21; places += 3) {
        for (const double share : {0.24, 0.25, 0.26, 0.49, 0.5, 0.51, 1.0, 2.0}) {
            const double mantissa = share * ulp * std::pow(10.0, places);
            lows.push_back({mantissa, 1});
            lows.push_back({std::nextafter(mantissa, 0.0), 1});
            lows.push_back({std::nextafter(mantissa, 1e9), 1});
        }
    }
    for (const double high : {1.0, 1.5, std::nextafter(2.0, 0.0), 2.0, 999.0}) {
        for (const GeneralMath& low : lows) {
            for (const int rungs : {5, 6, 7}) {
                ExpectBothLikeReference({high, 1 + 3 * rungs}, low);
                ExpectBothLikeReference({-high, 1 + 3 * rungs}, low);
            }
        }
    }
}

TEST(AlignmentReference, ZerosInfinitiesNaNsAndHugeMantissas) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0, -0.0, 1.0, 0.5, 1e-300, 5e-324, 1e300, 1.7e308, inf, -inf, nan};
    for (const double high : values) {
        for (const double low : values) {
            // 699 lies just under the reference's cap of 700 divisions and 1000 beyond it.
            for (const int gap : {0, 3, 96, 297, 300, 303, 699, 1000}) {
                ExpectBothLikeReference({high, 1 + gap}, {low, 1});
                ExpectBothLikeReference({high, gap}, {low, 0});
            }
        }
    }
}

} // namespace
