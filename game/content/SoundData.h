#pragma once

#include "game/content/SynthVoice.h"

#include <string>
#include <vector>

// One entry of the sound registry: a named clip described as notes for the synthesiser.
// A looping sound counts as music.
struct SoundData {
    std::string name;
    bool loop = false;
    float baseVolume = 1.0f;
    std::vector<SynthVoice> voices;

    // Length of the longest voice, in seconds.
    float Duration() const;
};
