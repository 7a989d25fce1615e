#include "engine/sdl/SdlAudioOutput.h"

#include "engine/audio/AudioClip.h"

#include <vector>

namespace {

constexpr Uint32 MaxQueuedSamples = AudioClip::SampleRate / 5; // 0.2 s
// Frames come less often while nothing moves: a short lead of silence, laid down when the queue
// ran dry, keeps the sound whole between them.
constexpr Uint32 LeadSamples = AudioClip::SampleRate * 6 / 100; // 0.06 s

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
    const Uint32 queued = SDL_GetQueuedAudioSize(device) / sizeof(float);
    if (queued > MaxQueuedSamples) {
        SDL_ClearQueuedAudio(device);
    } else if (queued == 0) {
        const std::vector<float> lead(LeadSamples, 0.0f);
        SDL_QueueAudio(device, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    }
    SDL_QueueAudio(device, samples, static_cast<Uint32>(count * sizeof(float)));
}
