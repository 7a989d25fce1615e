/*
 * Checks audio sources, the mixer, the soft limiter and synthesized clips, mostly with
 * constant-level input so that expected values can be worked out by hand. Playback time moves only
 * through the mixer's Advance, which steps its sources whether or not an output is set. A source
 * is made on a mixer, given a clip and then played. The limiter and synth cases need no mixer.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/audio/Synth.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Appends rather than replaces, so the blocks of many Advance calls form one run whose total
// length can be checked. Clear samples first to look at a later block alone.
struct Capture : AudioOutput {
    std::vector<float> samples;
    void Write(const float* data, std::size_t count) override {
        samples.insert(samples.end(), data, data + count);
    }
};

// The cast drops any fraction of a sample, so a clip can be just under one sample shorter than
// asked.
std::shared_ptr<const AudioClip> Constant(float level, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->samples.assign(static_cast<std::size_t>(seconds * AudioClip::SampleRate), level);
    return clip;
}

TEST(AudioSourceTest, SilentMixerStillEndsAClipThatDoesNotLoop) {
    AudioMixer mixer;
    AudioSource once(mixer);
    AudioSource looped(mixer);
    once.clip = Constant(0.5f, 0.25);
    looped.clip = once.clip;
    looped.loop = true;
    EXPECT_FALSE(once.isPlaying()); // made stopped
    once.Play();
    looped.Play();
    mixer.Advance(0.2);
    EXPECT_TRUE(once.isPlaying());
    // Total time is now 0.3 s against a 0.25 s clip: the plain source has ended, and the looped
    // one has wrapped to 0.3 - 0.25 = 0.05 s.
    mixer.Advance(0.1);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.05, 1e-3);
}

TEST(AudioSourceTest, PauseHoldsThePlaceAndStopRewinds) {
    AudioMixer mixer;
    AudioSource source(mixer);
    source.clip = Constant(0.5f, 1.0);
    source.UnPause(); // nothing to resume
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    mixer.Advance(0.5);
    source.Pause();
    // Time spent paused must not move the place: it stays at 0.5 s, and 0.25 s after resuming
    // gives 0.75 s.
    mixer.Advance(0.3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 1e-3);
    source.UnPause();
    mixer.Advance(0.25);
    EXPECT_NEAR(source.time(), 0.75, 1e-3);
    source.Stop();
    EXPECT_EQ(source.time(), 0.0);
    // Pausing a stopped source must not leave anything for UnPause to resume.
    source.Pause();
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
    AudioSource empty(mixer);
    empty.Play(); // no clip: nothing plays
    EXPECT_FALSE(empty.isPlaying());
}

TEST(AudioMixerTest, MixesPlayingSourcesAtTheirVolumesIntoTheOutput) {
    AudioMixer mixer;
    Capture out;
    mixer.SetOutput(&out);
    AudioSource a(mixer);
    AudioSource b(mixer);
    // Longer than the second mixed below, so both still play when it ends.
    a.clip = Constant(0.5f, 2.0);
    b.clip = Constant(0.8f, 2.0);
    a.volume = 0.5f;
    a.Play();
    b.Play();
    // 1/60 s is not a whole number of samples: the rest is carried to the next frame.
    for (int i = 0; i < 60; ++i) {
        mixer.Advance(1.0 / 60);
    }
    // Sixty frames make one second; the tolerance of one sample covers a last fraction that has
    // not been written yet.
    EXPECT_NEAR(static_cast<double>(out.samples.size()), AudioClip::SampleRate, 1.0);
    // Under the master bus's headroom: 0.25 + 0.8 at the master gain, below the limiter's knee.
    EXPECT_FLOAT_EQ(out.samples.front(), 1.05f * AudioMixer::MasterGain);
    b.Stop();
    // Drops the first second, so that front() is the first sample mixed without b.
    out.samples.clear();
    mixer.Advance(0.01);
    EXPECT_FLOAT_EQ(out.samples.front(), 0.25f * AudioMixer::MasterGain);
    {
        // A source is counted from construction to destruction, even with no clip and without ever
        // playing.
        AudioSource gone(mixer);
        EXPECT_EQ(mixer.sourceCount(), 3);
    }
    EXPECT_EQ(mixer.sourceCount(), 2);
}

TEST(SoftLimiterTest, QuietPassesUntouchedLoudBendsUnderTheCeilingAndLetsGo) {
    SoftLimiter limiter(AudioClip::SampleRate);
    // Takes the samples by value because Process changes them in place, which leaves the caller's
    // vector intact for comparison. The calls share one limiter, so gain lowered by one call
    // carries into the next.
    const auto process = [&limiter](std::vector<float> samples) {
        limiter.Process(samples.data(), samples.size());
        return samples;
    };
    const std::vector<float> quiet{0.0f, 0.3f, -0.69f, 0.5f};
    EXPECT_EQ(process(quiet), quiet);

    // Louder and louder: each stays below the ceiling, and a louder input is never quieter.
    float last = 0.0f;
    for (const float level : {0.8f, 1.0f, 2.0f, 8.0f, 100.0f}) {
        // A new limiter for each level keeps the gain lowered by the previous tone from making
        // this one quieter and upsetting the comparison with last.
        SoftLimiter fresh(AudioClip::SampleRate);
        std::vector<float> tone{level, -level, level};
        fresh.Process(tone.data(), tone.size());
        EXPECT_LE(std::fabs(tone[1]), SoftLimiter::Ceiling) << level;
        EXPECT_GE(tone[0], last) << level;
        EXPECT_GT(tone[0], SoftLimiter::Knee) << level;
        last = tone[0];
    }

    // After a burst the gain comes back: quiet samples a short while later pass untouched.
    process(std::vector<float>(100, 3.0f));
    EXPECT_LT(limiter.gain(), 0.5f);
    // Three release times of quiet input let the gain climb back to 1, while the first of these
    // samples is still scaled by what the burst left behind.
    const std::vector<float> after = process(std::vector<float>(
        static_cast<std::size_t>(SoftLimiter::ReleaseSeconds * 3 * AudioClip::SampleRate), 0.4f));
    EXPECT_LT(after.front(), 0.4f); // still ducked right after the burst
    EXPECT_FLOAT_EQ(after.back(), 0.4f);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(SynthTest, ClipsAreShortAndAudibleAndTunesFollowTheirNotes) {
    for (const AudioClip& clip :
         {Synth::Blip("blip"), Synth::Chime("chime"), Synth::Click("click")}) {
        EXPECT_GT(clip.length(), 0.0) << clip.name;
        EXPECT_LT(clip.length(), 1.0) << clip.name;
        float peak = 0;
        for (float s : clip.samples) {
            // Compares magnitudes, so a negative swing beyond the range is caught too.
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.05f) << clip.name;
        EXPECT_LE(peak, 1.0f) << clip.name;
    }
    // Each note is a frequency and a length in seconds, with frequency 0 for a rest. The lengths
    // add up to 1 s, and the sample at 0.6 s lies in the rest, which runs from 0.5 to 0.75 s.
    const AudioClip tune = Synth::Tune("music", {{440, 0.5f}, {0, 0.25f}, {660, 0.25f}});
    EXPECT_NEAR(tune.length(), 1.0, 1e-3);
    EXPECT_EQ(tune.samples[static_cast<std::size_t>(0.6 * AudioClip::SampleRate)], 0.0f); // rest
}

TEST(SynthTest, NoteNamesGiveTheirFrequencies) {
    // Names that cannot be read give 0, just as the rest mark "-" does: H is not an accepted
    // letter, "A" lacks its octave and "A44" has a digit too many.
    const std::pair<const char*, float> cases[] = {
        {"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.63f}, {"C#4", 277.18f}, {"Bb3", 233.08f},
        {"-", 0.0f},    {"H4", 0.0f},   {"A", 0.0f},     {"A44", 0.0f},
    };
    for (const auto& [name, frequency] : cases) {
        EXPECT_NEAR(Synth::NoteFrequency(name), frequency, 0.01f) << name;
    }
}

} // namespace
