#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace {

// Peaks above the knee are bent towards the ceiling: steep at first, flat as they grow.
float Shape(float peak) {
    constexpr float room = SoftLimiter::Ceiling - SoftLimiter::Knee;
    return SoftLimiter::Knee + room * std::tanh((peak - SoftLimiter::Knee) / room);
}

} // namespace

SoftLimiter::SoftLimiter(int sampleRate)
    : release_(std::exp(-1.0f / (ReleaseSeconds * static_cast<float>(sampleRate)))) {}

void SoftLimiter::Process(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const float level = std::fabs(samples[i]);
        envelope_ = std::max(level, envelope_ * release_);
        // The envelope is never below this sample's level, so the sample ends below the shape
        // of the envelope, below the ceiling.
        gain_ = envelope_ > Knee ? Shape(envelope_) / envelope_ : 1.0f;
        samples[i] *= gain_;
    }
}
