/*
 * Plays a clip by keeping playing_, paused_ and position_, which the control calls set and MixInto
 * moves on. The mixer is held by reference and called again in the destructor, so it has to
 * outlive the source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <algorithm>

AudioSource::AudioSource(AudioMixer& mixer) : mixer_(mixer) {
    mixer_.Join(*this);
}

AudioSource::~AudioSource() {
    mixer_.Leave(*this);
}

void AudioSource::Play() {
    ++playCount_;
    position_ = 0;
    // An empty clip must not start: when looped, MixInto would take runs of zero samples for ever.
    playing_ = clip != nullptr && !clip->samples.empty();
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::Pause() {
    if (playing_) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    paused_ = false;
}

double AudioSource::time() const {
    return static_cast<double>(position_) / AudioClip::SampleRate;
}

void AudioSource::MixInto(float* out, std::size_t count) {
    if (!isPlaying() || clip == nullptr) {
        return;
    }
    const std::vector<float>& samples = clip->samples;
    const float gain = std::clamp(volume, 0.0f, 1.0f);
    std::size_t done = 0;
    while (done < count && playing_) {
        // A run stops at the end of the buffer or of the clip: asked for 735 with 100 left, a long
        // looping clip gives 100, then 635 from its start.
        const std::size_t run = std::min(count - done, samples.size() - position_);
        if (out != nullptr) {
            for (std::size_t i = 0; i < run; ++i) {
                out[done + i] += samples[position_ + i] * gain;
            }
        }
        done += run;
        position_ += run;
        if (position_ >= samples.size()) {
            position_ = 0;
            playing_ = loop;
        }
    }
}
