#include "game/core/Utilities.h"

#include "engine/device/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

const std::map<int, std::string> Utilities::Abbrevation::abbrevations = {
    {0, ""},   {1, "K"},  {4, "M"},  {7, "B"},   {10, "t"},  {13, "q"},
    {16, "Q"}, {19, "s"}, {22, "S"}, {25, "o"},  {28, "n"},  {31, "d"},
    {34, "U"}, {37, "D"}, {40, "T"}, {43, "Qt"}, {46, "Qd"},
};

namespace {

constexpr std::uint64_t LimbBase = 1'000'000'000;
constexpr double TwoToThe63 = 9223372036854775808.0;

// The suffix of every rung up to the highest key, read off the table once, so that a
// number's text costs one index instead of a walk down the map.
const std::vector<std::string_view>& SuffixByRung() {
    static const std::vector<std::string_view> suffixes = [] {
        const auto& table = Utilities::Abbrevation::abbrevations;
        std::vector<std::string_view> byRung(static_cast<std::size_t>(table.rbegin()->first) + 1);
        for (std::size_t rung = 0; rung < byRung.size(); ++rung) {
            const auto above = table.upper_bound(static_cast<int>(rung));
            if (above != table.begin()) {
                byRung[rung] = std::prev(above)->second;
            }
        }
        return byRung;
    }();
    return suffixes;
}

std::string_view SuffixOf(int exponent) {
    if (exponent < 0) {
        return {};
    }
    const auto& byRung = SuffixByRung();
    return byRung[std::min(static_cast<std::size_t>(exponent), byRung.size() - 1)];
}

void WriteTwoDigits(char* out, unsigned number) {
    out[0] = static_cast<char>('0' + number / 10);
    out[1] = static_cast<char>('0' + number % 10);
}

// Writes the decimal digits of number backwards, ending at end, padded with zeros to
// minDigits; returns where they start.
char* WriteDigitsBackwards(char* end, std::uint64_t number, int minDigits) {
    do {
        *--end = static_cast<char>('0' + number % 10);
        number /= 10;
        --minDigits;
    } while (number != 0 || minDigits > 0);
    return end;
}

// fraction * 100 rounded to exactly a half: the sign of the product's rounding error
// decides. Splitting fraction into two halves of 26 bits makes that error exact.
bool HalfRoundsUp(double fraction, double scaled, std::uint64_t hundredths) {
    const double split = 134217729.0 * fraction; // 2^27 + 1
    const double high = split - (split - fraction);
    const double low = fraction - high;
    const double error = (high * 100.0 - scaled) + low * 100.0;
    return error > 0.0 || (error == 0.0 && hundredths % 2 == 1);
}

// Hundredths of a fraction in [0, 1), rounding its exact value half to even, as printf's
// "%.2f" does. Only a product that lands exactly on a half can hide which way it lies.
std::uint64_t RoundedHundredths(double fraction) {
    const double scaled = fraction * 100.0;
    auto hundredths = static_cast<std::uint64_t>(scaled);
    const double rest = scaled - static_cast<double>(hundredths);
    if (rest > 0.5 || (rest == 0.5 && HalfRoundsUp(fraction, scaled, hundredths))) {
        ++hundredths;
    }
    return hundredths;
}

// Exact decimal digits of a whole double too large for a machine integer.
std::string WholeNumberDigits(double whole) {
    int binaryExponent = 0;
    const double fraction = std::frexp(whole, &binaryExponent);
    auto bits = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int doublings = binaryExponent - 53;
    std::vector<std::uint64_t> limbs; // base 10^9, lowest first
    for (; bits != 0; bits /= LimbBase) {
        limbs.push_back(bits % LimbBase);
    }
    while (doublings > 0) {
        const int shift = std::min(doublings, 30); // a limb shifted by 30 still fits 64 bits
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t shifted = (limb << shift) + carry;
            limb = shifted % LimbBase;
            carry = shifted / LimbBase;
        }
        for (; carry != 0; carry /= LimbBase) {
            limbs.push_back(carry % LimbBase);
        }
        doublings -= shift;
    }
    std::string digits;
    char limbText[9];
    char* const limbEnd = limbText + sizeof limbText;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        const int minDigits = limb == limbs.rbegin() ? 1 : 9;
        digits.append(WriteDigitsBackwards(limbEnd, *limb, minDigits), limbEnd);
    }
    return digits;
}

// Mantissas no operation makes: infinities, NaN, and magnitudes beyond a machine integer.
std::string UnusualFixedTwo(double magnitude, bool negative, std::string_view suffix) {
    std::string text = negative ? "-" : "";
    if (std::isnan(magnitude)) {
        text += "nan";
    } else if (std::isinf(magnitude)) {
        text += "inf";
    } else {
        text += WholeNumberDigits(magnitude) + NumberFormat::DecimalSeparator() + "00";
    }
    return text.append(suffix);
}

// The mantissa with two decimals, then the suffix, written without printf: this runs for
// every label of every frame.
std::string FixedTwo(double mantissa, std::string_view suffix) {
    const bool negative = std::signbit(mantissa);
    const double magnitude = std::fabs(mantissa);
    if (!(magnitude < TwoToThe63)) {
        return UnusualFixedTwo(magnitude, negative, suffix);
    }
    auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(magnitude));
    std::uint64_t hundredths = RoundedHundredths(magnitude - static_cast<double>(whole));
    if (hundredths == 100) {
        ++whole;
        hundredths = 0;
    }
    char wholeText[20];
    char* const wholeEnd = wholeText + sizeof wholeText;
    const char* const wholeBegin = WriteDigitsBackwards(wholeEnd, whole, 1);

    const std::string& separator = NumberFormat::DecimalSeparator();
    std::string text(static_cast<std::size_t>(negative) +
                         static_cast<std::size_t>(wholeEnd - wholeBegin) + separator.size() + 2 +
                         suffix.size(),
                     '0');
    char* out = text.data();
    if (negative) {
        *out++ = '-';
    }
    out = std::copy(wholeBegin, static_cast<const char*>(wholeEnd), out);
    out = std::copy(separator.begin(), separator.end(), out);
    WriteTwoDigits(out, static_cast<unsigned>(hundredths));
    std::copy(suffix.begin(), suffix.end(), out + 2);
    return text;
}

} // namespace

std::string Utilities::Abbreviate(GeneralMath item) {
    return FixedTwo(item.value, SuffixOf(item.exponent));
}

std::string Utilities::FormatTime(float seconds) {
    const double duration = std::trunc(std::fabs(static_cast<double>(seconds)));
    std::string text = "00:00:00";
    if (!std::isfinite(duration)) {
        return text;
    }
    const auto secondsOfDay = static_cast<unsigned>(std::fmod(duration, 86400.0));
    WriteTwoDigits(&text[0], secondsOfDay / 3600);
    WriteTwoDigits(&text[3], secondsOfDay / 60 % 60);
    WriteTwoDigits(&text[6], secondsOfDay % 60);
    return text;
}
