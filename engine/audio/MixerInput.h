#pragma once

#include <cstddef>

// What the mixer mixes: each frame it adds its samples into the mix and moves on.
class MixerInput {
  public:
    // Adds count samples into out and moves on; when out is null it only moves on.
    virtual void MixInto(float* out, std::size_t count) = 0;

  protected:
    ~MixerInput() = default;
};
