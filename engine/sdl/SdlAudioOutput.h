#pragma once

#include "engine/audio/AudioOutput.h"

#include <SDL.h>
#include <string>

// The mixer's samples out through SDL's audio device. The mixer hands over each frame's
// samples; they are queued, and a queue that grows long (a stalled frame, a device slower
// than the game) is cut back so sound never lags far behind the picture.
class SdlAudioOutput : public AudioOutput {
  public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Needs SDL's audio subsystem. False with the reason when there is no device: the game
    // then runs with the silent mixer.
    bool Open(std::string& error);
    void Write(const float* samples, std::size_t count) override;

  private:
    SDL_AudioDeviceID device = 0;
};
