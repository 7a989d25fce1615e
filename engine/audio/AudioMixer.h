#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerInput.h"
#include "engine/audio/SoftLimiter.h"

#include <cstddef>
#include <vector>

// Mixes every playing source into the output once per frame, by the frame's time. Without an
// output (headless) it is silent but still moves every source on, so a clip that is not
// looped stops playing when its time is up. The master bus leaves headroom (MasterGain) for
// sounds that pile up and ends in a soft limiter, so no mix ever reaches full scale.
class AudioMixer {
  public:
    static constexpr float MasterGain = 0.6f;

    AudioMixer();

    void SetOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* output() const { return output_; }

    void Advance(double seconds);

    // A source's side: it joins when made and leaves when destroyed.
    void Join(MixerInput& source);
    void Leave(MixerInput& source);
    int sourceCount() const { return static_cast<int>(sources_.size()); }

  private:
    AudioOutput* output_ = nullptr;
    std::vector<MixerInput*> sources_;
    std::vector<float> buffer_;
    SoftLimiter limiter_;
    double owed_ = 0.0; // samples of time not yet mixed
};
