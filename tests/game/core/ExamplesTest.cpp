// Every worked example and edge case of the big number, its short text and the time text.
#include "engine/device/NumberFormat.h"
#include "game/core/GeneralMath.h"
#include "game/core/Utilities.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// One row for the two-operand tables of addition and subtraction; name identifies the row in a
// failure message.
struct Case {
    const char* name;
    GeneralMath left;
    GeneralMath right;
    GeneralMath expected;
};

// Mantissas of worked examples are decimal literals, so they may sit an ulp away.
void ExpectNear(const GeneralMath& actual, const GeneralMath& expected, const char* name) {
    // EXPECT_DOUBLE_EQ tolerates four ulps in the mantissa, while the rung must match exactly.
    EXPECT_DOUBLE_EQ(actual.value, expected.value) << name;
    EXPECT_EQ(actual.exponent, expected.exponent) << name;
}

TEST(GeneralMathExamples, Construction) {
    const GeneralMath zero;
    EXPECT_EQ(zero.value, 0.0);
    EXPECT_EQ(zero.exponent, 0);
    const GeneralMath parts(12345.0, 2); // kept as given, not normalised
    EXPECT_EQ(parts.value, 12345.0);
    EXPECT_EQ(parts.exponent, 2);
    const GeneralMath copy(parts);
    EXPECT_EQ(copy, parts);
}

// From rung 1 up, rung r stands for 10^(r + 2), so 1e48 is 1 at rung 46 and 9.99e50 is 999 there.
// Mantissas stay below 1000, which leaves ten million as 10 at rung 4. Anything under 1000,
// negatives included, is kept at rung 0.
TEST(GeneralMathExamples, DoubleToGM) {
    const struct {
        double num;
        GeneralMath expected;
    } cases[] = {
        {999.9, {999.9, 0}}, {1234.5, {1.2345, 1}}, {2500000.0, {2.5, 4}}, {10000000.0, {10, 4}},
        {1000.0, {1, 1}},    {0.0, {0, 0}},         {0.25, {0.25, 0}},     {-5000.0, {-5000.0, 0}},
        {2.5e12, {2.5, 10}}, {1e48, {1, 46}},       {9.99e50, {999, 46}},
    };
    for (const auto& c : cases) {
        ExpectNear(GeneralMath::DoubleToGM(c.num), c.expected, std::to_string(c.num).c_str());
    }
}

// The operand on the lower rung is scaled to the higher one first: 5 at rung 0 is 0.000005 at rung
// 4. A sum of exactly 1000 already moves up, from rung 0 to 1 and otherwise by three.
TEST(GeneralMathExamples, Addition) {
    const Case cases[] = {
        {"2.5M + 300K", {2.5, 4}, {300, 1}, {2.8, 4}},
        {"1.5K + 700", {1.5, 1}, {700, 0}, {2.2, 1}},
        {"1.2M + 5", {1.2, 4}, {5, 0}, {1.200005, 4}},
        {"lower rung first", {5, 0}, {1.2, 4}, {1.200005, 4}},
        {"600K + 500K", {600, 1}, {500, 1}, {1.1, 4}},
        {"600 + 500", {600, 0}, {500, 0}, {1.1, 1}},
        {"exactly 1000", {999.5, 0}, {0.5, 0}, {1, 1}},
        {"one step only", {999, 7}, {999, 7}, {1.998, 10}},
        {"zero + zero", {0, 0}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        ExpectNear(c.left + c.right, c.expected, c.name);
    }
}

// A plain number adds as its big-number form would: 300000 counts as 300 at rung 1, or 0.3 at rung
// 4.
TEST(GeneralMathExamples, AdditionOfPlainNumber) {
    ExpectNear(GeneralMath(2.5, 4) + 300000.0, {2.8, 4}, "2.5M + 300000");
    ExpectNear(GeneralMath(999, 0) + 1.0, {1, 1}, "999 + 1");
}

TEST(GeneralMathExamples, AlignmentDividesByTenOnePlaceAtATime) {
    // 1.0548 / 10 / 10 / 10 and 1.0548 / 1000 are different doubles.
    volatile double mantissa = 1.0548;
    const double successive = mantissa / 10.0 / 10.0 / 10.0;
    // If both ways of dividing gave the same double, the exact comparisons below would prove
    // nothing.
    ASSERT_NE(successive, mantissa / 1000.0);
    EXPECT_EQ((GeneralMath(0, 1) + GeneralMath(mantissa, 0)).value, successive);
    // 2 less about 0.001 stays above 1, so no step down a rung disturbs the mantissa being
    // compared.
    EXPECT_EQ((GeneralMath(2, 1) - GeneralMath(mantissa, 0)).value, 2.0 - successive);
    // The ratio, by contrast, divides once by a power of ten.
    EXPECT_EQ(GeneralMath(mantissa, 0) / GeneralMath(1, 1), mantissa / 1000.0);
}

TEST(GeneralMathExamples, AdditionFarBelowUnderflowsQuietly) {
    const GeneralMath big(7.5, 64);
    const GeneralMath sum = big + GeneralMath(999, 4); // 20 rungs, 60 places below
    EXPECT_EQ(sum.exponent, 64);
    EXPECT_DOUBLE_EQ(sum.value, 7.5);
    // So far below that the mantissa divides down to nothing.
    EXPECT_EQ(GeneralMath(2, 2000) + GeneralMath(999, 0), GeneralMath(2, 2000));
    // The distance between these rungs does not fit in an int, so a signed subtraction would
    // overflow here.
    EXPECT_EQ(GeneralMath(2, std::numeric_limits<int>::max()) + GeneralMath(5, -100000),
              GeneralMath(2, std::numeric_limits<int>::max()));
}

// A difference below 1 moves one rung down, and rung 0 has nothing below it: 1.2M - 500K is 0.7 at
// rung 4, hence 700 at rung 1, but 12 - 11.5 stays 0.5. In the last row 1e-7 at rung 7 becomes
// 1e-4 at rung 4 and stops there, small as it is.
TEST(GeneralMathExamples, Subtraction) {
    const Case cases[] = {
        {"2.2K - 700", {2.2, 1}, {700, 0}, {1.5, 1}},
        {"1.2M - 500K", {1.2, 4}, {500, 1}, {700, 1}},
        {"1.5K - 900", {1.5, 1}, {900, 0}, {600, 0}},
        {"12 - 11.5", {12, 0}, {11.5, 0}, {0.5, 0}},
        {"higher rung subtracted", {300, 0}, {1, 1}, {0, 0}},
        {"higher rung, larger first", {5000, 0}, {1, 1}, {0, 0}},
        {"equal at rung 0", {5, 0}, {5, 0}, {0, 0}},
        {"equal at rung 4", {3, 4}, {3, 4}, {0, 1}},
        {"one rung down only", {1.0000001, 7}, {1, 7}, {0.0001, 4}},
    };
    for (const auto& c : cases) {
        const GeneralMath result = c.left - c.right;
        // Cancellation magnifies rounding: 1.0000001 - 1 keeps only a few correct digits of 1e-7,
        // so the check uses an absolute tolerance instead of ulps.
        EXPECT_NEAR(result.value, c.expected.value, 1e-9) << c.name;
        EXPECT_EQ(result.exponent, c.expected.exponent) << c.name;
    }
    // Equality compares the rung as well, so a zero mantissa above rung 0 differs from the default
    // value.
    EXPECT_NE(GeneralMath(3, 4) - GeneralMath(3, 4), GeneralMath()) << "(0, 1) is not zero";
}

// A product climbs as many rungs as it needs but does not come down: 1e30 at rung 1 takes ten
// steps to rung 31, while 5K x 0.1 stays 0.5 at rung 1. A zero product is the exception and
// returns to rung 0, even from rung 40.
TEST(GeneralMathExamples, Multiplication) {
    const struct {
        const char* name;
        GeneralMath item;
        double factor;
        GeneralMath expected;
    } cases[] = {
        {"2.5M x 1000", {2.5, 4}, 1000, {2.5, 7}},      {"5 x 0.1", {5, 0}, 0.1, {0.5, 0}},
        {"5K x 0.1 stays at K", {5, 1}, 0.1, {0.5, 1}}, {"1 x 10^7", {1, 0}, 10000000, {10, 4}},
        {"999 x 2", {999, 0}, 2, {1.998, 1}},           {"many steps", {1, 1}, 1e30, {1, 31}},
        {"x 0 at rung 0", {7, 0}, 0, {0, 0}},           {"x 0 at rung 40", {7, 40}, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        ExpectNear(c.item * c.factor, c.expected, c.name);
    }
    // An int factor must give the same result as the equal double, a literal 0 included.
    EXPECT_EQ(GeneralMath(999, 0) * 2, GeneralMath(999, 0) * 2.0);
    EXPECT_EQ(GeneralMath(3, 4) * 0, GeneralMath());
}

// Infinity divided by 1000 is still infinity, so scaling down until the mantissa is below 1000
// would never finish. The result keeps its rung instead.
TEST(GeneralMathExamples, MultiplicationByInfinityEnds) {
    const GeneralMath result = GeneralMath(2, 4) * std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isinf(result.value));
    EXPECT_EQ(result.exponent, 4);
}

// Extreme but finite operands (a multiplier of 1e308 from a file, a product of -1e308) never
// give an infinite or NaN mantissa, which would show as "infQd" and spread into other keys.
TEST(GeneralMathExamples, FiniteOperandsGiveFiniteResults) {
    const double huge = std::numeric_limits<double>::max();
    const int top = std::numeric_limits<int>::max();
    // The rows at the top rung have no room to add three to an int exponent; only the mantissa is
    // checked for them. The row with -1e306 would reach -1e309, past the range of a double, if it
    // were scaled for a step down.
    const struct {
        const char* name;
        GeneralMath result;
    } cases[] = {
        {"huge + huge", GeneralMath(huge, 4) + GeneralMath(huge, 4)},
        {"-huge + -huge", GeneralMath(-huge, 4) + GeneralMath(-huge, 4)},
        {"-huge - huge", GeneralMath(-huge, 4) - GeneralMath(huge, 4)},
        {"-1e306 - 1, a rung down", GeneralMath(-1e306, 4) - GeneralMath(1, 1)},
        {"huge * huge", GeneralMath(huge, 0) * huge},
        {"-1e308 * 1e308", GeneralMath(-1e308, 7) * 1e308},
        {"2.5 * 1e308", GeneralMath(2.5, 4) * 1e308},
        {"top rung * 1e308", GeneralMath(999, top) * 1e308},
        {"top rung + top rung", GeneralMath(999, top) + GeneralMath(999, top)},
        {"DoubleToGM(huge)", GeneralMath::DoubleToGM(huge)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(std::isfinite(c.result.value)) << c.name << ": " << c.result.value;
    }
    // Scaled, not clamped: the number is still right to the ladder's step.
    const GeneralMath doubled = GeneralMath(1e308, 4) + GeneralMath(1e308, 4);
    EXPECT_DOUBLE_EQ(doubled.value, 2e305);
    EXPECT_EQ(doubled.exponent, 7);
    const GeneralMath product = GeneralMath(2.5, 4) * 1e308;
    EXPECT_DOUBLE_EQ(product.value, 250.0); // 2.5e314 = 250 at the rung of 10^312
    EXPECT_EQ(product.exponent, 310);
    // A target with a zero mantissa counts as reached on either rung. Plain division would give
    // NaN for 0 / 0 and infinity for 5 / 0.
    for (const GeneralMath& target : {GeneralMath(0, 0), GeneralMath(0, 4)}) {
        EXPECT_EQ(GeneralMath(0, 0) / target, 1.0);
        EXPECT_EQ(GeneralMath(5, 0) / target, 1.0);
    }
}

// The ratio is not capped on equal rungs, so 500K / 100K is 5. A numerator on a higher rung gives
// exactly 1 without looking at the mantissas: 0.001 at rung 7 against 999 at rung 4 is really
// about 0.001.
TEST(GeneralMathExamples, Division) {
    const struct {
        const char* name;
        GeneralMath small;
        GeneralMath big;
        double expected;
    } cases[] = {
        {"300K / 1.2M", {300, 1}, {1.2, 4}, 0.25},
        {"5 / 2K", {5, 0}, {2, 1}, 0.0025},
        {"same rung above 1", {500, 1}, {100, 1}, 5},
        {"higher rung is full", {5, 4}, {2, 1}, 1},
        {"higher rung, tiny mantissa", {0.001, 7}, {999, 4}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.small / c.big, c.expected) << c.name;
    }
    // Rung 34 stands for 10^36, still well inside the range of a double.
    const double tiny = GeneralMath(1, 0) / GeneralMath(1, 34);
    EXPECT_GT(tiny, 0.0);
    EXPECT_DOUBLE_EQ(tiny, 1e-36);
    // Here the divisor is 10^1002, beyond any double. The ratio may vanish to zero but must not
    // turn negative, infinite or NaN.
    const double vanishing = GeneralMath(1, 0) / GeneralMath(1, 1000);
    EXPECT_FALSE(std::signbit(vanishing));
    EXPECT_TRUE(std::isfinite(vanishing));
}

// The rung decides first and the mantissa only breaks ties. Hence 0.5 at rung 1 ranks above 900 at
// rung 0, though it is worth 500, and (0, 4) ranks above zero. Neighbouring doubles on one rung
// still compare as different.
TEST(GeneralMathExamples, ComparisonsByRung) {
    const struct {
        const char* name;
        GeneralMath a;
        GeneralMath b;
        bool less, lessOrEqual, greater, greaterOrEqual, equal;
    } cases[] = {
        {"999 vs 1K", {999, 0}, {1, 1}, true, true, false, false, false},
        {"0.5K vs 900 by rung", {0.5, 1}, {900, 0}, false, false, true, true, false},
        {"same rung, smaller", {2, 4}, {3, 4}, true, true, false, false, false},
        {"same rung, larger", {3, 7}, {2, 7}, false, false, true, true, false},
        {"equal", {2.5, 4}, {2.5, 4}, false, true, false, true, true},
        {"(0, 4) vs zero", {0, 4}, {0, 0}, false, false, true, true, false},
        {"no tolerance", {1.0, 1}, {std::nextafter(1.0, 2.0), 1}, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less) << c.name;
        EXPECT_EQ(c.a <= c.b, c.lessOrEqual) << c.name;
        EXPECT_EQ(c.a > c.b, c.greater) << c.name;
        EXPECT_EQ(c.a >= c.b, c.greaterOrEqual) << c.name;
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
}

TEST(GeneralMathExamples, OperandsAreLeftUntouched) {
    const GeneralMath a(600, 1);
    const GeneralMath b(500, 1);
    (void)(a + b);
    (void)(a - b);
    (void)(a * 3.0);
    EXPECT_EQ(a, GeneralMath(600, 1));
    EXPECT_EQ(b, GeneralMath(500, 1));
}

// The mantissa is written with enough digits to read back as the same double, yet without padding:
// 2.5 stays 2.5.
TEST(GeneralMathExamples, ToStringNamesTheExactValue) {
    EXPECT_EQ(GeneralMath(2.5, 4).ToString(), "\nValue: 2.5 Exponent: 4");
    EXPECT_EQ(GeneralMath(0.1 + 0.2, -3).ToString(), "\nValue: 0.30000000000000004 Exponent: -3");
    const double third = 1.0 / 3.0;
    const std::string text = GeneralMath(third, 1).ToString();
    // The 8 skips the newline, the word Value, its colon and the space.
    const std::string mantissa = text.substr(8, text.find(" Exponent") - 8);
    EXPECT_EQ(std::stod(mantissa), third);
}

// The short texts below are written with a point unless a case says otherwise.
class TextExamples : public ::testing::Test {
  protected:
    // The separator is shared by the whole process, so it is set before each test and put back
    // after it, lest a comma leak into other tests.
    void SetUp() override { NumberFormat::SetDecimalSeparator("."); }
    void TearDown() override { NumberFormat::SetDecimalSeparator("."); }
};

// The suffix follows the rung alone, and rungs between two steps share the lower one: 1, 2 and 3
// are all K. Rungs above 46 keep Qd and negative ones get no suffix. Rounding to two decimals
// happens last, so 999.999 shows as 1000.00 without moving up to 1.00K.
TEST_F(TextExamples, Abbreviate) {
    const struct {
        GeneralMath item;
        const char* expected;
    } cases[] = {
        {{2.8, 4}, "2.80M"},       {{999.9, 0}, "999.90"},     {{1.2345, 1}, "1.23K"},
        {{0, 0}, "0.00"},          {{12.5, 46}, "12.50Qd"},    {{5, 0}, "5.00"},
        {{999.999, 0}, "1000.00"}, {{999.999, 1}, "1000.00K"}, {{0.5, 1}, "0.50K"},
        {{3.25, 2}, "3.25K"},      {{3.25, 3}, "3.25K"},       {{7, 5}, "7.00M"},
        {{1, 7}, "1.00B"},         {{1, 10}, "1.00t"},         {{1, 13}, "1.00q"},
        {{1, 16}, "1.00Q"},        {{1, 19}, "1.00s"},         {{1, 22}, "1.00S"},
        {{1, 25}, "1.00o"},        {{1, 28}, "1.00n"},         {{1, 31}, "1.00d"},
        {{1, 34}, "1.00U"},        {{1, 37}, "1.00D"},         {{1, 40}, "1.00T"},
        {{1, 43}, "1.00Qt"},       {{4.567, 47}, "4.57Qd"},    {{4.567, 9000}, "4.57Qd"},
        {{4.567, -1}, "4.57"},     {{-2.5, 4}, "-2.50M"},      {{0.004, 0}, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::Abbreviate(c.item), c.expected) << c.item.ToString();
    }
}

TEST_F(TextExamples, AbbreviateWithTheDeviceSeparator) {
    NumberFormat::SetDecimalSeparator(",");
    EXPECT_EQ(Utilities::Abbreviate({2.8, 4}), "2,80M");
    EXPECT_EQ(Utilities::Abbreviate({999.999, 0}), "1000,00");
}

TEST_F(TextExamples, GermanNumericLocaleGivesDecimalComma) {
    const char* const saved[] = {std::getenv("LC_ALL"), std::getenv("LC_NUMERIC")};
    // Later setenv and unsetenv calls may invalidate what getenv returned, so the texts are copied
    // now. Afterwards the old pointers serve only to tell set from unset.
    const std::string savedAll = saved[0] ? saved[0] : "";
    const std::string savedNumeric = saved[1] ? saved[1] : "";
    // LC_ALL outranks LC_NUMERIC, so a value left in it would hide the German one.
    unsetenv("LC_ALL");
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    NumberFormat::SetDecimalSeparator(NumberFormat::FromEnvironment());
    EXPECT_EQ(Utilities::Abbreviate({2.8, 4}), "2,80M");
    saved[0] ? setenv("LC_ALL", savedAll.c_str(), 1) : unsetenv("LC_ALL");
    saved[1] ? setenv("LC_NUMERIC", savedNumeric.c_str(), 1) : unsetenv("LC_NUMERIC");
}

// Hours wrap after a day: 90000 s is one day and 3600 s, shown as 01:00:00. Fractions are cut
// rather than rounded, and the sign is dropped. 3e9 s exceeds a 32-bit int and must still leave
// its true remainder of 19200 s, or 05:20:00.
TEST_F(TextExamples, FormatTime) {
    const struct {
        float seconds;
        const char* expected;
    } cases[] = {
        {3661, "01:01:01"},  {0, "00:00:00"},     {90000, "01:00:00"}, {59.6f, "00:00:59"},
        {86399, "23:59:59"}, {86400, "00:00:00"}, {-3661, "01:01:01"}, {0.999f, "00:00:00"},
        {1e30f, "03:44:00"}, {3e9f, "05:20:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::FormatTime(c.seconds), c.expected) << c.seconds;
    }
    // Infinity and NaN have no remainder to show, so both read as zero time.
    EXPECT_EQ(Utilities::FormatTime(std::numeric_limits<float>::infinity()), "00:00:00");
    EXPECT_EQ(Utilities::FormatTime(std::numeric_limits<float>::quiet_NaN()), "00:00:00");
}

} // namespace
