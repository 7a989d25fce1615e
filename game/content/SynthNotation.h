#pragma once

#include "game/content/SynthNote.h"

#include <optional>
#include <string>
#include <vector>

// The short note text sounds are authored in: notes split by spaces, each a pitch ("C4", "F#5",
// "Bb3") or "-" for a rest, then "*N" to last N steps (default 1), then "~S" to glide by S
// semitones ("~+12", "~-5"). "E4*2~-3" is E4 for two steps, falling three semitones.
class SynthNotation {
  public:
    // The notes, or the first token that is not a note.
    struct Result {
        std::vector<SynthNote> notes;
        std::optional<std::string> badToken;
    };

    static Result Parse(const std::string& text, float step);

  private:
    static std::optional<SynthNote> ParseToken(const std::string& token, float step);
    // MIDI pitch of "C4" (60) and its kin, or nothing.
    static std::optional<int> ParsePitch(const std::string& pitch);
    static std::optional<float> ParseNumber(const std::string& text);
};
