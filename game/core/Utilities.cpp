#include "game/core/Utilities.h"

#include "engine/device/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/View.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// A rung's suffix, with a padded copy for the short ones that the fast text path moves
// without looking at their length.
struct Suffix {
    std::string_view text;
    char padded[2] = {};
};

// The suffix of every rung up to the highest key, read off the table once, so that a
// number's text costs one index instead of a walk down the map.
const std::vector<Suffix>& SuffixByRung() {
    static const std::vector<Suffix> suffixes = [] {
        const auto& table = Utilities::Abbrevation::abbrevations;
        std::vector<Suffix> byRung(static_cast<std::size_t>(table.rbegin()->first) + 1);
        for (std::size_t rung = 0; rung < byRung.size(); ++rung) {
            const auto above = table.upper_bound(static_cast<int>(rung));
            if (above != table.begin()) {
                Suffix& suffix = byRung[rung];
                suffix.text = std::prev(above)->second;
                std::copy_n(suffix.text.begin(), std::min<std::size_t>(suffix.text.size(), 2),
                            suffix.padded);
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
bool HalfRoundsUp(double fraction, double scaled, unsigned hundredths) {
    const double split = 134217729.0 * fraction; // 2^27 + 1
    const double high = split - (split - fraction);
    const double low = fraction - high;
    const double error = (high * 100.0 - scaled) + low * 100.0;
    return error > 0.0 || (error == 0.0 && hundredths % 2 == 1);
}

// Hundredths of a fraction in [0, 1), rounding its exact value half to even, as printf's
// "%.2f" does. Only a product that lands exactly on a half can hide which way it lies.
unsigned RoundedHundredths(double fraction) {
    const double scaled = fraction * 100.0;
    auto hundredths = static_cast<unsigned>(static_cast<int>(scaled));
    const double rest = scaled - static_cast<double>(hundredths);
    hundredths += rest > 0.5; // no branch: the digits are as good as random
    if (rest == 0.5) {
        hundredths += HalfRoundsUp(fraction, scaled, hundredths);
    }
    return hundredths;
}

struct FixedParts {
    std::uint64_t whole;
    unsigned hundredths;
};

FixedParts SplitFixedTwo(double magnitude) {
    FixedParts parts{static_cast<std::uint64_t>(static_cast<std::int64_t>(magnitude)), 0};
    parts.hundredths = RoundedHundredths(magnitude - static_cast<double>(parts.whole));
    if (parts.hundredths == 100) {
        ++parts.whole;
        parts.hundredths = 0;
    }
    return parts;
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

// The case of nearly every label: below a thousand, a one-byte separator, a short suffix.
// Each piece goes to a fixed place and the text is cut out of the buffer, so nothing
// branches on the number of digits.
std::string CompactFixedTwo(bool negative, unsigned whole, unsigned hundredths, char separator,
                            const Suffix& suffix) {
    char buffer[9];
    buffer[1] = static_cast<char>('0' + whole / 100);
    buffer[2] = static_cast<char>('0' + whole / 10 % 10);
    buffer[3] = static_cast<char>('0' + whole % 10);
    const unsigned digits = 1u + (whole >= 10) + (whole >= 100);
    buffer[3 - digits] = '-';
    buffer[4] = separator;
    WriteTwoDigits(buffer + 5, hundredths);
    buffer[7] = suffix.padded[0];
    buffer[8] = suffix.padded[1];
    const unsigned start = 4 - digits - negative;
    return std::string(buffer + start, 7 - start + suffix.text.size());
}

// The mantissa with two decimals, then the suffix, written without printf: this runs for
// every label of every frame.
std::string FixedTwo(double mantissa, const Suffix& suffix) {
    const bool negative = std::signbit(mantissa);
    const double magnitude = std::fabs(mantissa);
    const std::string& separator = NumberFormat::DecimalSeparator();
    if (magnitude < TwoToThe63) {
        const FixedParts parts = SplitFixedTwo(magnitude);
        if (parts.whole < 1000 && separator.size() == 1 && suffix.text.size() <= 2) {
            return CompactFixedTwo(negative, static_cast<unsigned>(parts.whole), parts.hundredths,
                                   separator[0], suffix);
        }
        char wholeText[20];
        char* const wholeEnd = wholeText + sizeof wholeText;
        const char* const wholeBegin = WriteDigitsBackwards(wholeEnd, parts.whole, 1);
        return JoinedFixedTwo(negative,
                              {wholeBegin, static_cast<std::size_t>(wholeEnd - wholeBegin)},
                              separator, parts.hundredths, suffix.text);
    }
    if (std::isnan(magnitude) || std::isinf(magnitude)) {
        return (negative ? "-" : "") + std::string(std::isnan(magnitude) ? "nan" : "inf") +
               std::string(suffix.text);
    }
    return JoinedFixedTwo(negative, WholeNumberDigits(magnitude), separator, 0, suffix.text);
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
