#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

// Small sounds made in code, so the game can name and play sounds before it has files.
namespace Synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Note {
    float frequency = 440.0f; // 0 is a rest
    float seconds = 0.25f;
};

// One sample of a wave at `phase` (in cycles); noise draws from `noise`, a fixed sequence so a
// sound is the same on every run.
float WaveSample(Wave wave, float phase, std::uint32_t& noise);

// A short rising blip.
AudioClip Blip(std::string name, float frequency = 880.0f, float seconds = 0.08f);
// A bell-like tone that rings out.
AudioClip Chime(std::string name, float frequency = 1320.0f, float seconds = 0.6f);
// A very short tick of noise.
AudioClip Click(std::string name);
// A tune from a note list, each note with a soft attack and release, for looping music.
AudioClip Tune(std::string name, const std::vector<Note>& notes, Wave wave = Wave::Triangle,
               float volume = 0.3f);
// The frequency of a note name such as "A4", "C#5" or "Bb3"; 0 for "-" (a rest) and
// anything unreadable.
float NoteFrequency(const std::string& note);

} // namespace Synth
