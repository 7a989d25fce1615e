/*
 * Builds mono clips sample by sample from formulas. Blip and Tune step a phase counted in cycles
 * and hand it to WaveSample, Chime sums two sines straight from the time, and Click is plain
 * noise. The noise state is a local number seeded by each builder, so calls do not affect one
 * another. NoteFrequency turns note names into the hertz that Tune's notes take.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace Synth {
namespace {

constexpr float Rate = static_cast<float>(AudioClip::SampleRate);
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

std::size_t SampleCount(float seconds) {
    // Clamped first, since converting a negative float to an unsigned type is undefined; a part
    // sample is dropped.
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * Rate);
}

// A cheap fixed noise source, so synthesised clips are the same on every run.
float NoiseSample(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and land between -1 and just below 1.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

// Ramps of a few milliseconds at both ends keep notes from clicking.
float Edge(std::size_t i, std::size_t count) {
    // The ramp is 220.5 samples, so a note shorter than about 441 samples never reaches full
    // level.
    const float ramp = 0.005f * Rate;
    const float in = static_cast<float>(i) / ramp;
    const float out = static_cast<float>(count - i) / ramp;
    return std::min({1.0f, in, out});
}

} // namespace

float WaveSample(Wave wave, float phase, std::uint32_t& noise) {
    // Only the place within the cycle counts, and floor makes that work for negative phases too:
    // -0.25 becomes 0.75.
    const float cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(TwoPi * cycle);
    case Wave::Square:
        return cycle < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle:
        return 4.0f * std::fabs(cycle - 0.5f) - 1.0f;
    case Wave::Saw:
        return 2.0f * cycle - 1.0f;
    case Wave::Noise:
        return NoiseSample(noise);
    }
    return 0.0f;
}

AudioClip Blip(std::string name, float frequency, float seconds) {
    AudioClip clip{std::move(name), {}};
    const std::size_t count = SampleCount(seconds);
    clip.samples.resize(count);
    float phase = 0.0f;
    std::uint32_t noise = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        // The pitch changes at every sample, so the phase is summed in small steps; multiplying
        // the current pitch by the time would overshoot it. 880 Hz ends near 1320 Hz.
        phase += frequency * (1.0f + 0.5f * t) / Rate; // rises by half as it plays
        clip.samples[i] =
            0.4f * WaveSample(Wave::Square, phase, noise) * (1.0f - t) * Edge(i, count);
    }
    return clip;
}

AudioClip Chime(std::string name, float frequency, float seconds) {
    AudioClip clip{std::move(name), {}};
    const std::size_t count = SampleCount(seconds);
    clip.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float ring = std::exp(-5.0f * t / std::max(seconds, 0.01f));
        // The overtone at 2.76 times the pitch is not a whole multiple, which gives the metallic
        // ring.
        const float tone =
            std::sin(TwoPi * frequency * t) + 0.4f * std::sin(TwoPi * 2.76f * frequency * t);
        clip.samples[i] = 0.35f * tone * ring * Edge(i, count);
    }
    return clip;
}

AudioClip Click(std::string name) {
    AudioClip clip{std::move(name), {}};
    // This makes 661 samples. Edge is left out here, since its ramp would soften the sudden start
    // that makes the tick.
    const std::size_t count = SampleCount(0.015f);
    clip.samples.resize(count);
    std::uint32_t noise = 7;
    for (std::size_t i = 0; i < count; ++i) {
        const float fall = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        clip.samples[i] = 0.5f * NoiseSample(noise) * fall * fall;
    }
    return clip;
}

AudioClip Tune(std::string name, const std::vector<Note>& notes, Wave wave, float volume) {
    AudioClip clip{std::move(name), {}};
    std::uint32_t noise = 3;
    for (const Note& note : notes) {
        const std::size_t count = SampleCount(note.seconds);
        float phase = 0.0f;
        for (std::size_t i = 0; i < count; ++i) {
            phase += note.frequency / Rate;
            // A rest still writes its zeros, so the notes after it keep their time.
            const float sample =
                note.frequency > 0.0f ? WaveSample(wave, phase, noise) * Edge(i, count) : 0.0f;
            clip.samples.push_back(volume * sample);
        }
    }
    return clip;
}

float NoteFrequency(const std::string& note) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.empty() || note == "-") {
        return 0.0f;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') {
        return 0.0f;
    }
    int semitone = semitones[letter - 'A'];
    std::size_t at = 1;
    if (at < note.size() && (note[at] == '#' || note[at] == 'b')) {
        // The result may leave 0..11: Cb4 gives -1, which the octave sum below turns into B3.
        semitone += note[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one digit has to close the name, so "A", "A10" and "A4x" all give 0.
    if (at + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[at]))) {
        return 0.0f;
    }
    const int octave = note[at] - '0';
    // A4 is 440 Hz; each semitone is a twelfth of an octave.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    // For C5 the distance is 12 + 0 - 9 = 3 semitones, about 523.25 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

} // namespace Synth
