#include "game/core/Utilities.h"

#include "engine/device/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/View.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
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

// A rung's suffix, with its first two bytes as the top of a machine word for the short text.
struct Suffix {
    std::string_view text;
    std::uint64_t shortBytes = 0;
};

// Rungs past the table's last key (46) share its suffix, so a table of 64 covers every rung.
constexpr int TabledRungs = 64;

// The suffix of every rung, read off the map once, so that a number's text costs one index
// instead of a walk down the map.
const std::array<Suffix, TabledRungs>& SuffixByRung() {
    static const std::array<Suffix, TabledRungs> suffixes = [] {
        const auto& table = Utilities::Abbrevation::abbrevations;
        std::array<Suffix, TabledRungs> byRung{};
        for (int rung = 0; rung < TabledRungs; ++rung) {
            Suffix& suffix = byRung[static_cast<std::size_t>(rung)];
            suffix.text = std::prev(table.upper_bound(rung))->second;
            for (std::size_t i = 0; i < std::min<std::size_t>(suffix.text.size(), 2); ++i) {
                suffix.shortBytes |= std::uint64_t{static_cast<unsigned char>(suffix.text[i])}
                                     << (48 + 8 * i);
            }
        }
        return byRung;
    }();
    return suffixes;
}

const Suffix& SuffixOf(int exponent) {
    static const Suffix none;
    if (exponent < 0) {
        return none;
    }
    return SuffixByRung()[static_cast<std::size_t>(std::min(exponent, TabledRungs - 1))];
}

// "00" to "99" as the two low bytes of a word, first digit lowest.
const std::array<std::uint64_t, 100>& DigitPairs() {
    static const std::array<std::uint64_t, 100> pairs = [] {
        std::array<std::uint64_t, 100> table{};
        for (unsigned n = 0; n < 100; ++n) {
            table[n] = ('0' + n / 10) | ('0' + n % 10) << 8;
        }
        return table;
    }();
    return pairs;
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

// x * 100 rounded to exactly a half: the sign of the product's rounding error decides.
// Splitting x into two halves of 26 bits makes that error exact.
[[gnu::noinline]] bool HalfRoundsUp(double x, double scaled, unsigned hundredths) {
    const double split = 134217729.0 * x; // 2^27 + 1
    const double high = split - (split - x);
    const double low = x - high;
    const double error = (high * 100.0 - scaled) + low * 100.0;
    return error > 0.0 || (error == 0.0 && hundredths % 2 == 1);
}

// Hundredths in a non-negative x below 10^7, rounding its exact value half to even, as
// printf's "%.2f" does. Halves are exact doubles, so rounding the product can only hide
// which way the exact value lies when it lands on one.
[[gnu::always_inline]] inline unsigned RoundedHundredths(double x) {
    const double scaled = x * 100.0;
    auto hundredths = static_cast<unsigned>(static_cast<int>(scaled));
    const double rest = scaled - static_cast<double>(hundredths);
    hundredths += rest > 0.5; // no branch: the digits are as good as random
    if (rest == 0.5) {
        hundredths += HalfRoundsUp(x, scaled, hundredths);
    }
    return hundredths;
}

// The same for x from 0 to below a thousand, faster: adding 1.5 * 2^52 leaves the product
// rounded half to even in the low bits, and only a product that is itself a half needs a
// second look.
[[gnu::always_inline]] inline unsigned ShortRoundedHundredths(double x) {
    constexpr double RoundingBias = 6755399441055744.0; // 1.5 * 2^52
    const double scaled = x * 100.0;
    const double biased = scaled + RoundingBias;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &biased, sizeof bits);
    if (std::fabs((biased - RoundingBias) - scaled) == 0.5) {
        return RoundedHundredths(x);
    }
    return static_cast<unsigned>(bits);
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

std::string JoinedFixedTwo(bool negative, std::string_view wholeDigits, std::string_view separator,
                           unsigned hundredths, std::string_view suffix) {
    char decimals[2];
    WriteTwoDigits(decimals, hundredths);
    std::string text = negative ? "-" : "";
    text.append(wholeDigits).append(separator).append(decimals, 2).append(suffix);
    return text;
}

// Every other mantissa: negative, a thousand or more, infinite or NaN, or a separator or suffix
// longer than the short text takes. Kept out of line so the common case stays small.
[[gnu::noinline]] std::string GeneralFixedTwo(double mantissa, std::string_view suffix) {
    const bool negative = std::signbit(mantissa);
    const double magnitude = std::fabs(mantissa);
    const std::string& separator = NumberFormat::DecimalSeparator();
    if (std::isnan(magnitude) || std::isinf(magnitude)) {
        return (negative ? "-" : "") + std::string(std::isnan(magnitude) ? "nan" : "inf") +
               std::string(suffix);
    }
    if (!(magnitude < TwoToThe63)) {
        return JoinedFixedTwo(negative, WholeNumberDigits(magnitude), separator, 0, suffix);
    }
    auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(magnitude));
    unsigned hundredths = RoundedHundredths(magnitude - static_cast<double>(whole));
    if (hundredths == 100) {
        ++whole;
        hundredths = 0;
    }
    char wholeText[20];
    char* const wholeEnd = wholeText + sizeof wholeText;
    const char* const wholeBegin = WriteDigitsBackwards(wholeEnd, whole, 1);
    return JoinedFixedTwo(negative, {wholeBegin, static_cast<std::size_t>(wholeEnd - wholeBegin)},
                          separator, hundredths, suffix);
}

// The short text of a mantissa below a thousand, from its hundredths: "ddd.hh" with the
// leading zeros cut, then a suffix of up to two bytes. The eight bytes go into one machine
// word, shifted past the zeros and stored at once: bytes stored one by one and read back as a
// word would stall.
std::string CompactFixedTwo(unsigned hundredths, char separator, const Suffix& suffix) {
    const auto& pairs = DigitPairs();
    const unsigned whole = hundredths / 100;
    std::uint64_t word = static_cast<std::uint64_t>('0' + whole / 100) | pairs[whole % 100] << 8 |
                         std::uint64_t{static_cast<unsigned char>(separator)} << 24 |
                         pairs[hundredths % 100] << 32 | suffix.shortBytes;
    const unsigned leadingZeros = 2u - (whole >= 10) - (whole >= 100);
    word >>= 8 * leadingZeros;
    std::string text(8, '\0');
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(text.data(), &word, 8);
    } else {
        for (char& c : text) {
            c = static_cast<char>(word & 0xff);
            word >>= 8;
        }
    }
    text.resize(6 - leadingZeros + suffix.text.size());
    return text;
}

// "1.23e45": one digit before the separator, two after, the power of ten after "e".
[[gnu::noinline]] std::string Scientific(GeneralMath item) {
    double mantissa = item.value;
    int power = item.exponent >= 1 ? item.exponent + 2 : 0;
    while (std::fabs(mantissa) >= 10.0) {
        mantissa /= 10.0;
        ++power;
    }
    while (mantissa != 0.0 && std::fabs(mantissa) < 1.0) {
        mantissa *= 10.0;
        --power;
    }
    if (power < 3) { // a mantissa below 1 on a rung: a number under a thousand after all
        return GeneralFixedTwo(mantissa * std::pow(10.0, power), "");
    }
    std::string text = GeneralFixedTwo(mantissa, "");
    if (std::fabs(mantissa) >= 9.995) { // rounds up to 10.00
        text = GeneralFixedTwo(mantissa / 10.0, "");
        ++power;
    }
    return text + "e" + std::to_string(power);
}

NumberNotation shownNotation = NumberNotation::Letters;

} // namespace

void Utilities::notation(NumberNotation value) {
    shownNotation = value;
}

NumberNotation Utilities::notation() {
    return shownNotation;
}

// This runs for every label of every frame, so the common case (a mantissa from 0 to below a
// thousand, a one-byte separator, a short suffix) takes the short path.
std::string Utilities::Abbreviate(GeneralMath item) {
    // Numbers under a thousand read the same either way.
    if (shownNotation == NumberNotation::Scientific && item.exponent >= 1 &&
        std::isfinite(item.value)) {
        return Scientific(item);
    }
    const Suffix& suffix = SuffixOf(item.exponent);
    const std::string& separator = NumberFormat::DecimalSeparator();
    const double mantissa = item.value;
    if (std::signbit(mantissa) || !(mantissa < 1000.0) || separator.size() != 1 ||
        suffix.text.size() > 2) {
        return GeneralFixedTwo(mantissa, suffix.text);
    }
    const unsigned hundredths = ShortRoundedHundredths(mantissa);
    if (hundredths >= 100000) { // 999.995 and up shows 1000.00
        return GeneralFixedTwo(mantissa, suffix.text);
    }
    return CompactFixedTwo(hundredths, separator[0], suffix);
}

std::string Utilities::AbbreviateCount(GeneralMath item) {
    const bool small = item.exponent == 0 && item.value >= 0.0 && item.value < 1000.0;
    if (small && item.value == std::trunc(item.value)) {
        return std::to_string(static_cast<int>(item.value));
    }
    return Abbreviate(item);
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

std::string Utilities::FormatTimeAway(double seconds, const std::string& dayMark) {
    const double duration = std::trunc(std::fabs(seconds));
    if (!std::isfinite(duration)) {
        return FormatTime(0.0f);
    }
    const double days = std::floor(duration / 86400.0);
    const auto clock = FormatTime(static_cast<float>(duration - days * 86400.0));
    if (days < 1.0) {
        return clock;
    }
    char count[32];
    std::snprintf(count, sizeof count, "%.0f", days);
    return count + dayMark + " " + clock;
}

namespace {

// What one running animation needs between its tween's updates.
struct FrameAnimation {
    View* image;
    std::vector<std::string> frames;
    bool reverse;
    int lastIndex = -1;

    void Show(float a) {
        const int count = static_cast<int>(frames.size());
        if (count == 0) {
            return;
        }
        const float t = reverse ? 1.0f - a : a;
        const int index = static_cast<int>(t * static_cast<float>(count - 1));
        if (index != lastIndex) {
            image->AddImage().picture = frames[static_cast<std::size_t>(index)];
            lastIndex = index;
        }
    }
};

} // namespace

TweenHandle Utilities::AnimateWithFrames(Tweens& tweens, View& image,
                                         const AnimationData& animationData, float multiplier,
                                         bool reverse) {
    auto animation =
        std::make_shared<FrameAnimation>(FrameAnimation{&image, animationData.frames, reverse});
    TweenHandle handle = tweens.Value(&image, 0.0f, 1.0f, animationData.duration * multiplier);
    handle.SetDelay(animationData.delay).OnUpdate([animation](float a) { animation->Show(a); });
    return handle;
}
