#pragma once

#include "game/core/GeneralMath.h"

#include <map>
#include <string>

// Text for the screens: big numbers with letter suffixes and clock times.
class Utilities {
  public:
    struct Abbrevation {
        // Suffix of each exponent rung, ordered by rung; a rung between keys takes the one below.
        static const std::map<int, std::string> abbrevations;
    };

    // The mantissa with two decimals and the device's decimal separator, then the suffix of
    // its rung: (2.8, 4) gives "2.80M". The two decimals round the mantissa's exact value,
    // ties to even.
    static std::string Abbreviate(GeneralMath item);

    // "hh:mm:ss" of a duration: whole days dropped, fractions of a second cut, no sign.
    static std::string FormatTime(float seconds);
};
