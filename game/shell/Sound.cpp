/*
 * Passes playback calls on to the source when there is one, and derives the source's volume from
 * baseVolume, which no method here changes.
 */
#include "game/shell/Sound.h"

#include <algorithm>

const std::string& Sound::name() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return clip != nullptr ? clip->name : none;
}

void Sound::AddSource(std::shared_ptr<AudioSource> newSource) {
    source = std::move(newSource);
    if (source == nullptr) {
        return;
    }
    source->clip = clip;
    source->volume = baseVolume;
    source->loop = loop;
}

void Sound::Mute() {
    if (source != nullptr) {
        source->volume = 0.0f;
    }
}

void Sound::UnMute() {
    if (source != nullptr) {
        // Returns to baseVolume itself, not to a level set earlier through Volume.
        source->volume = baseVolume;
    }
}

void Sound::Volume(float v) {
    if (source != nullptr) {
        // A baseVolume of 0.5 with v at 4 gives 0.2.
        source->volume = std::clamp(baseVolume * v / 10.0f, 0.0f, 1.0f);
    }
}

void Sound::Play() {
    if (source != nullptr) {
        source->Play();
    }
}

void Sound::Stop() {
    if (source != nullptr) {
        source->Stop();
    }
}

void Sound::Pause() {
    if (source != nullptr) {
        source->Pause();
    }
}

void Sound::UnPause() {
    if (source != nullptr) {
        source->UnPause();
    }
}
