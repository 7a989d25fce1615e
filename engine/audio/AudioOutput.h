#pragma once

#include <cstddef>

// Where the mixer sends sound: the backend's device. Samples are mono floats in -1..1 at
// AudioClip::SampleRate.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Write(const float* samples, std::size_t count) = 0;
};
