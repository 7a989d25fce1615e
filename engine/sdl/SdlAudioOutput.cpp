#include "engine/sdl/SdlAudioOutput.h"

#include "engine/audio/AudioClip.h"

namespace {

constexpr Uint32 MaxQueuedSamples = AudioClip::SampleRate / 5; // 0.2 s

} // namespace

SdlAudioOutput::~SdlAudioOutput() {
    if (device != 0) {
        // What is still queued would only play on after the game has gone.
        SDL_PauseAudioDevice(device, 1);
        SDL_ClearQueuedAudio(device);
        SDL_CloseAudioDevice(device);
    }
}

bool SdlAudioOutput::Open(std::string& error) {
    SDL_AudioSpec want{};
    want.freq = AudioClip::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    // No changes allowed: SDL converts to whatever the device really takes.
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioOutput::Write(const float* samples, std::size_t count) {
    if (device == 0 || count == 0) {
        return;
    }
    if (SDL_GetQueuedAudioSize(device) / sizeof(float) > MaxQueuedSamples) {
        SDL_ClearQueuedAudio(device);
    }
    SDL_QueueAudio(device, samples, static_cast<Uint32>(count * sizeof(float)));
}
