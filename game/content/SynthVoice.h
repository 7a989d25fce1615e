#pragma once

#include "engine/audio/Synth.h"
#include "game/content/SynthNote.h"

#include <vector>

// One line of notes played one after another; a sound mixes its voices from the same start.
struct SynthVoice {
    Synth::Wave waveform = Synth::Wave::Sine;
    float volume = 1.0f;
    // Envelope of every note, in seconds: a short attack, and a release cut into the note's
    // tail, so notes never click.
    float attack = 0.005f;
    float release = 0.05f;
    std::vector<SynthNote> notes;
};
