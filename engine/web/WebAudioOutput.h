#pragma once

#include "engine/audio/AudioOutput.h"

// The mixer's samples out through the page's Web Audio (audio.js): each frame's samples are
// one block played after the one before. Silent until the player first touches the page.
class WebAudioOutput : public AudioOutput {
  public:
    WebAudioOutput();
    void Write(const float* samples, std::size_t count) override;
};
