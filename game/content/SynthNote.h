#pragma once

// One note of a voice: a MIDI pitch (60 is middle C), or a rest.
struct SynthNote {
    static constexpr int Rest = -1;

    int pitch = Rest;
    float duration = 0.1f;
    // Semitones the pitch glides by over the note: chirps, drops, whooshes.
    float slide = 0.0f;
};
