/*
 * Turns authored note text into synthesiser notes. Parse splits the text at whitespace and gives
 * each token to ParseToken, which cuts it into pitch, length and slide and has ParsePitch and
 * ParseNumber read the pieces. An empty optional from either makes the whole token bad, and Parse
 * stops there.
 */
#include "game/content/SynthNotation.h"

#include <cctype>
#include <locale>
#include <sstream>

SynthNotation::Result SynthNotation::Parse(const std::string& text, float step) {
    Result result;
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        const std::optional<SynthNote> note = ParseToken(token, step);
        if (!note) {
            // The notes read before the bad token stay in the result, so callers must look at
            // badToken first.
            result.badToken = token;
            return result;
        }
        result.notes.push_back(*note);
    }
    return result;
}

std::optional<SynthNote> SynthNotation::ParseToken(const std::string& token, float step) {
    // The slide is cut off first, then the length: "E4*2~-3" gives head "E4*2" and pitchText "E4".
    // A missing mark leaves npos, and substr then takes the whole string.
    const std::size_t slideAt = token.find('~');
    const std::string head = token.substr(0, slideAt);
    const std::size_t lengthAt = head.find('*');
    const std::string pitchText = head.substr(0, lengthAt);

    SynthNote note;
    note.duration = step;
    if (pitchText != "-") {
        const std::optional<int> pitch = ParsePitch(pitchText);
        if (!pitch) {
            return std::nullopt;
        }
        note.pitch = *pitch;
    }
    if (lengthAt != std::string::npos) {
        const std::optional<float> steps = ParseNumber(head.substr(lengthAt + 1));
        if (!steps || *steps <= 0.0f) {
            return std::nullopt;
        }
        note.duration = step * *steps;
    }
    if (slideAt != std::string::npos) {
        const std::optional<float> slide = ParseNumber(token.substr(slideAt + 1));
        if (!slide) {
            return std::nullopt;
        }
        note.slide = *slide;
    }
    return note;
}

std::optional<int> SynthNotation::ParsePitch(const std::string& pitch) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') {
        return std::nullopt;
    }
    int value = semitones[pitch[0] - 'A'];
    std::size_t at = 1;
    if (pitch[at] == '#' || pitch[at] == 'b') {
        value += pitch[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit must end the text, so "C10" and "C#" are both refused.
    if (at + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[at]))) {
        return std::nullopt;
    }
    const int octave = pitch[at] - '0';
    // "Bb3" is 11 - 1 = 10 within the octave, then (3 + 1) * 12 + 10 = 58.
    return (octave + 1) * 12 + value;
}

std::optional<float> SynthNotation::ParseNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // The classic locale: the device's decimal separator must not change authored numbers.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float number = 0.0f;
    in >> number;
    // Anything left after the number refuses it, so "2x" does not pass as 2.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return number;
}
