// The hand-rolled two-decimal text against printf's "%.2f", which rounds the exact binary
// value half to even: the two must agree digit for digit.
#include "engine/device/NumberFormat.h"
#include "game/core/Utilities.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Reference(double mantissa) {
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", mantissa);
    return text;
}

class AbbreviateReference : public ::testing::Test {
  protected:
    void SetUp() override { NumberFormat::SetDecimalSeparator("."); }

    // Rung 0 has no suffix, so the text is the mantissa's alone.
    static void ExpectAllAgree(const std::vector<double>& mantissas, const char* kind) {
        int failures = 0;
        for (const double mantissa : mantissas) {
            const std::string text = Utilities::Abbreviate({mantissa, 0});
            if (text != Reference(mantissa) && ++failures <= 5) {
                ADD_FAILURE() << kind << ": " << GeneralMath(mantissa, 0).ToString() << " gave "
                              << text << ", printf " << Reference(mantissa);
            }
        }
        EXPECT_EQ(failures, 0) << kind;
    }
};

TEST_F(AbbreviateReference, RandomMantissasOfTheLadder) {
    std::mt19937_64 random(20240521);
    std::uniform_real_distribution<double> ladder(0.0, 1000.0);
    std::vector<double> mantissas;
    for (int i = 0; i < 1'000'000; ++i) {
        mantissas.push_back(ladder(random));
    }
    ExpectAllAgree(mantissas, "uniform below 1000");
}

TEST_F(AbbreviateReference, NearAndOnHalfHundredths) {
    std::vector<double> mantissas;
    for (int k = 0; k < 200'000; ++k) {
        const double half = (k + 0.5) / 100.0; // the nearest double lies just off the half
        mantissas.insert(mantissas.end(),
                         {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9), k / 100.0});
    }
    for (int eighths = 1; eighths < 16'000; eighths += 2) {
        mantissas.push_back(eighths / 8.0); // exactly on a half hundredth: ties go to even
    }
    mantissas.insert(mantissas.end(), {2.675, 1.005, 0.615, 1.125, 0.375, 0.125, 999.995,
                                       999.994999, 0.995, 0.005, 0.015, 1e-300, 0.0});
    ExpectAllAgree(mantissas, "halves");
}

TEST_F(AbbreviateReference, AnyMagnitudeAndSign) {
    std::mt19937_64 random(7);
    std::vector<double> mantissas;
    for (int i = 0; i < 60'000; ++i) {
        // Random bit patterns between 2^-30 and 2^1023, either sign.
        const std::uint64_t exponentBits = 993 + random() % (2046 - 993 + 1);
        const std::uint64_t bits = (random() & 0x800FFFFFFFFFFFFFull) | (exponentBits << 52);
        double mantissa = 0.0;
        std::memcpy(&mantissa, &bits, sizeof mantissa);
        mantissas.push_back(mantissa);
    }
    mantissas.insert(mantissas.end(), {-0.0, -0.001, 9223372036854775807.0, 9223372036854775808.0,
                                       18446744073709551616.0, 1e300, -1.7976931348623157e308,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(), std::nan("")});
    ExpectAllAgree(mantissas, "any magnitude");
}

} // namespace
