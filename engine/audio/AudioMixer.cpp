/*
 * Turns frame time into a whole number of samples, has each joined source add that many to one
 * buffer, then scales, limits and writes the sum.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioMixer::AudioMixer() : limiter_(AudioClip::SampleRate) {}

void AudioMixer::Join(MixerInput& source) {
    sources_.push_back(&source);
}

void AudioMixer::Leave(MixerInput& source) {
    std::erase(sources_, &source);
}

void AudioMixer::Advance(double seconds) {
    // Whole samples only, the rest owed to the next frame, so the sound keeps the frames' pace.
    owed_ += seconds * AudioClip::SampleRate;
    // A frame of 1/64 s is 689.0625 samples: 689 are mixed now and 0.0625 waits.
    const double whole = std::floor(owed_);
    owed_ -= whole;
    const auto count = static_cast<std::size_t>(whole);
    if (count == 0) {
        return;
    }
    float* out = nullptr;
    if (output_ != nullptr) {
        buffer_.assign(count, 0.0f);
        out = buffer_.data();
    }
    // Nothing may join or leave from inside MixInto, as that could invalidate this loop's
    // iterators.
    for (MixerInput* source : sources_) {
        source->MixInto(out, count);
    }
    if (output_ != nullptr) {
        for (float& sample : buffer_) {
            sample *= MasterGain;
        }
        limiter_.Process(buffer_.data(), count);
        output_->Write(buffer_.data(), count);
    }
}
