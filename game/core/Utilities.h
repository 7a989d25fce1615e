#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/core/AnimationData.h"
#include "game/core/GeneralMath.h"

#include <map>
#include <string>

class Tweens;

// How big numbers are written: letter suffixes ("2.80M") or powers of ten ("2.80e6"). Saved as
// its number.
enum class NumberNotation { Letters = 0, Scientific = 1 };
class View;

// Text for the screens, big numbers with letter suffixes and clock times, and picture-by-picture
// animation.
class Utilities {
  public:
    struct Abbrevation {
        // Suffix of each exponent rung, ordered by rung; a rung between keys takes the one below.
        static const std::map<int, std::string> abbrevations;
    };

    // The mantissa with two decimals and the device's decimal separator, then the suffix of
    // its rung: (2.8, 4) gives "2.80M". The two decimals round the mantissa's exact value,
    // ties to even.
    // In scientific notation a number from a thousand up reads "2.80e6" instead.
    static std::string Abbreviate(GeneralMath item);
    // A count as a player says it: whole numbers under a thousand plain ("300"), the rest as
    // Abbreviate writes them.
    static std::string AbbreviateCount(GeneralMath item);
    // The notation of every Abbreviate; letters until set. The main scene sets it from the save.
    static void notation(NumberNotation value);
    static NumberNotation notation();

    // "hh:mm:ss" of a duration: whole days dropped, fractions of a second cut, no sign.
    static std::string FormatTime(float seconds);
    // A time away, which may run to days: FormatTime's clock after the whole days and the
    // language's day mark ("1d 02:00:03"); under a day the clock alone.
    static std::string FormatTimeAway(double seconds, const std::string& dayMark);

    // Plays the frames on the image over duration * multiplier seconds after the data's delay,
    // first to last (last to first when reversed). Each frame but the last gets an equal share
    // of the pass; the last shows only at its very end. The tween stops with the image; the
    // caller sets its completion and may keep its id to kill it.
    static TweenHandle AnimateWithFrames(Tweens& tweens, View& image,
                                         const AnimationData& animationData, float multiplier,
                                         bool reverse);
};
