#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>

// The big number of the economy: a double mantissa on a ladder of decimal exponent rungs.
// The rungs are 0, 1, 4, 7, 10, ...: rung 0 counts units, rung e >= 1 stands for 10^(e + 2).
// A value is never changed once made: every operation returns a new one, and holders replace
// what they hold. The operations sit inline here because the whole economy runs through them.
struct GeneralMath {
    double value = 0.0;
    int exponent = 0;

    GeneralMath() = default;
    GeneralMath(double v, int e) : value(v), exponent(e) {}

    // num at rung 0, stepped up while the mantissa is at least 1000.
    static GeneralMath DoubleToGM(double num) { return Normalised(num, 0); }

    // Debug text: a line break, then the exact mantissa and the rung.
    std::string ToString() const;

    friend GeneralMath operator+(GeneralMath item1, GeneralMath item2) {
        const bool firstHigher = item1.exponent >= item2.exponent;
        const GeneralMath high = firstHigher ? item1 : item2;
        const GeneralMath low = firstHigher ? item2 : item1;
        const double aligned = Aligned(low.value, high.exponent, low.exponent, high.value);
        double sum = aligned + high.value;
        int rung = high.exponent;
        if (!std::isfinite(sum) && std::isfinite(aligned) && std::isfinite(high.value)) {
            // Two huge mantissas (a file's, not play's) overflow: add them a rung up.
            return {aligned / 1000.0 + high.value / 1000.0, NextRung(rung)};
        }
        // Mantissas below 1000 never sum past one step, so one is all that is taken.
        if (sum >= 1000.0) {
            sum /= 1000.0;
            rung = NextRung(rung);
        }
        return {sum, rung};
    }

    friend GeneralMath operator+(GeneralMath item, double value) {
        return item + DoubleToGM(value);
    }

    // Callers compare first and never take more than there is; a larger rung yields zero.
    friend GeneralMath operator-(GeneralMath bigItem, GeneralMath smallItem) {
        if (smallItem.exponent > bigItem.exponent) {
            return {};
        }
        const double aligned =
            Aligned(smallItem.value, bigItem.exponent, smallItem.exponent, bigItem.value);
        const double difference = bigItem.value - aligned;
        if (!std::isfinite(difference) && std::isfinite(aligned) && std::isfinite(bigItem.value)) {
            return {bigItem.value / 1000.0 - aligned / 1000.0, NextRung(bigItem.exponent)};
        }
        // A negative mantissa (a bit-flipped file) may be too large to move down a rung.
        if (difference >= 1.0 || bigItem.exponent <= 0 || std::isinf(difference * 1000.0)) {
            return {difference, bigItem.exponent};
        }
        // Only one rung down: a deep cancellation keeps a mantissa below 1.
        return {difference * 1000.0, bigItem.exponent == 1 ? 0 : bigItem.exponent - 3};
    }

    // A factor below 1 never moves the value down the ladder.
    friend GeneralMath operator*(GeneralMath item, double value) {
        if (value == 0.0) {
            return {};
        }
        double mantissa = item.value;
        int rung = item.exponent;
        // A huge factor on a huge mantissa: step the mantissa up the ladder until the product
        // is finite, so finite inputs never give an infinite number.
        while (!std::isfinite(mantissa * value) && std::isfinite(mantissa) &&
               std::isfinite(value) && rung != NextRung(rung)) {
            mantissa /= 1000.0;
            rung = NextRung(rung);
        }
        const double product = mantissa * value;
        if (std::isinf(product) && std::isfinite(mantissa) && std::isfinite(value)) {
            // The top of the ladder: the largest number there is.
            return {std::copysign(std::numeric_limits<double>::max(), product), rung};
        }
        return Normalised(product, rung);
    }

    friend GeneralMath operator*(GeneralMath item, int value) {
        return item * static_cast<double>(value);
    }

    // The ratio of two amounts, for progress bars; a higher first rung counts as full.
    friend double operator/(GeneralMath smallItem, GeneralMath bigItem) {
        if (bigItem.value == 0.0) {
            return 1.0; // nothing to reach: full, not a NaN or an infinity
        }
        if (smallItem.exponent == bigItem.exponent) {
            return smallItem.value / bigItem.value;
        }
        if (smallItem.exponent > bigItem.exponent) {
            return 1.0;
        }
        const unsigned places = DecimalPlaces(bigItem.exponent, smallItem.exponent);
        return (smallItem.value / bigItem.value) / std::pow(10.0, places);
    }

    // Ordered by rung first; the mantissas count only on the same rung. Written as "not on a
    // higher rung, and on a lower one or smaller": one comparison of the rungs serves both.
    friend bool operator<(GeneralMath item1, GeneralMath item2) {
        return (item1.exponent <= item2.exponent) &
               ((item1.exponent < item2.exponent) | (item1.value < item2.value));
    }
    friend bool operator>(GeneralMath item1, GeneralMath item2) { return item2 < item1; }
    friend bool operator<=(GeneralMath item1, GeneralMath item2) {
        return (item1.exponent <= item2.exponent) &
               ((item1.exponent < item2.exponent) | (item1.value <= item2.value));
    }
    friend bool operator>=(GeneralMath item1, GeneralMath item2) { return item2 <= item1; }
    // Exact: (0, 4) is not (0, 0).
    friend bool operator==(GeneralMath item1, GeneralMath item2) = default;

  private:
    // Beyond this many divisions by ten every finite mantissa has reached zero, so stopping
    // there gives the same bits and bounds the loop for absurd gaps.
    static constexpr unsigned MaxDivisions = 700;

    // The top of the ladder stays where it is rather than overflow.
    static int NextRung(int rung) {
        return rung == 0 ? 1 : rung > std::numeric_limits<int>::max() - 3 ? rung : rung + 3;
    }

    static GeneralMath Normalised(double mantissa, int rung) {
        while (mantissa >= 1000.0) {
            if (std::isinf(mantissa) || rung == NextRung(rung)) {
                break; // an infinite mantissa, or the top rung, would step forever
            }
            mantissa /= 1000.0;
            rung = NextRung(rung);
        }
        return {mantissa, rung};
    }

    // Decimal places between two rungs: a gap from rung 0 to the ladder has two more.
    static unsigned DecimalPlaces(int higher, int lower) {
        const unsigned gap = static_cast<unsigned>(higher) - static_cast<unsigned>(lower);
        if (gap >= MaxDivisions) {
            return MaxDivisions;
        }
        return gap % 3 == 0 ? gap : gap + 2;
    }

    // Places up to this many have a bound on what their divisions leave.
    static constexpr unsigned BoundedPlaces = 300;

    // 1 divided by ten n times: within a factor of 1 + 2^-44 of what n divisions leave of any
    // mantissa, relative to it.
    static double DivisionBound(unsigned places) {
        static constexpr auto bounds = [] {
            std::array<double, BoundedPlaces + 1> table{};
            double bound = 1.0;
            for (double& entry : table) {
                entry = bound;
                bound /= 10.0;
            }
            return table;
        }();
        return bounds[places];
    }

    // mantissa brought down to the higher rung, to be added to or taken from other. When even
    // the largest value its divisions could leave is below a quarter of other's last place, the
    // result is other exactly whatever they give, so they are skipped: the answer is the same
    // to the bit, and a far lower rung costs nothing.
    static double Aligned(double mantissa, int higher, int lower, double other) {
        const unsigned places = DecimalPlaces(higher, lower);
        if (places <= BoundedPlaces && std::fabs(other) >= 1.0 &&
            std::fabs(mantissa) * DivisionBound(places) < std::fabs(other) * 0x1p-55) {
            return 0.0;
        }
        return ScaledDown(mantissa, places);
    }

    // One division by ten per place, in succession, so every step rounds as it always has.
    // Rung gaps come in threes, and stepping a rung per turn keeps the loop's own cost low.
    static double ScaledDown(double mantissa, unsigned places) {
        for (; places >= 3; places -= 3) {
            mantissa /= 10.0;
            mantissa /= 10.0;
            mantissa /= 10.0;
        }
        for (; places != 0; --places) {
            mantissa /= 10.0;
        }
        return mantissa;
    }
};
