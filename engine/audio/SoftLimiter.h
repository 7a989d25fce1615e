#pragma once

#include <cstddef>

// The last stage of the master bus: a peak limiter with a soft knee. Samples whose recent peak
// stays below Knee pass untouched; louder ones are bent smoothly towards Ceiling, which no
// sample passes, however many sounds pile up. The peak is followed at once and let go over
// ReleaseSeconds, so a burst ducks the mix for a moment instead of crackling.
class SoftLimiter {
  public:
    static constexpr float Knee = 0.7f;
    static constexpr float Ceiling = 0.95f;
    static constexpr float ReleaseSeconds = 0.15f;

    explicit SoftLimiter(int sampleRate);

    void Process(float* samples, std::size_t count);
    // The gain applied to the last sample: 1 when nothing was limited.
    float gain() const { return gain_; }

  private:
    float release_; // the envelope's share kept from one sample to the next
    float envelope_ = 0.0f;
    float gain_ = 1.0f;
};
