/*
 * Works out a sound's length: notes within a voice add up, while voices overlap, so the longest
 * counts.
 */
#include "game/content/SoundData.h"

#include <algorithm>

float SoundData::Duration() const {
    float longest = 0.0f;
    for (const SynthVoice& voice : voices) {
        float length = 0.0f;
        for (const SynthNote& note : voice.notes) {
            length += note.duration;
        }
        longest = std::max(longest, length);
    }
    return longest;
}
