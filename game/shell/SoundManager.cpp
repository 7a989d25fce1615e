/*
 * Turns note data into audio clips when the first manager wakes, then plays, stops and mutes them
 * by name. MakeClip mixes the voices of each sound into one sample buffer, and Awake wraps every
 * clip in a Sound with its own source. The on/off flags live in the current scene's store, so that
 * pointer has to be replaced with each scene. _playingMusic remembers which name StopMusic must
 * stop.
 */
#include "game/shell/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/View.h"
#include "game/content/SoundData.h"
#include "game/save/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

SoundManager* SoundManager::instance = nullptr;

namespace {

constexpr float Rate = static_cast<float>(AudioClip::SampleRate);

// Equal temperament around pitch 69 at 440 Hz: each 12 steps double it, so 81 gives 880 Hz and 57
// gives 220 Hz. Pitch is a float so that slides can pass between steps.
float Frequency(float pitch) {
    return 440.0f * std::pow(2.0f, (pitch - 69.0f) / 12.0f);
}

// Attack and release ramps, so notes never click.
float Envelope(float t, float length, const SynthVoice& voice) {
    // Both ramps are linear and the lower one wins. With attack 0.01, release 0.05 and length 0.2,
    // t = 0.005 gives in 0.5 and out 3.9, hence 0.5. A ramp of zero length counts as full, which
    // also avoids dividing by zero.
    const float in = voice.attack > 0.0f ? t / voice.attack : 1.0f;
    const float out = voice.release > 0.0f ? (length - t) / voice.release : 1.0f;
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

// Adds one voice's notes, end to end, onto what earlier voices left in samples. The buffer's size
// bounds the writing, so it must be allocated to the full length first.
void MixVoice(const SynthVoice& voice, std::vector<float>& samples) {
    std::size_t start = 0;
    std::uint32_t noise = 1;
    for (const SynthNote& note : voice.notes) {
        // A negative duration counts as zero and takes no time.
        const auto count = static_cast<std::size_t>(std::max(note.duration, 0.0f) * Rate);
        if (note.pitch != SynthNote::Rest) {
            float phase = 0.0f;
            for (std::size_t i = 0; i < count && start + i < samples.size(); ++i) {
                const float t = static_cast<float>(i) / Rate;
                const float share = static_cast<float>(i) / static_cast<float>(count);
                // Phase is accumulated sample by sample instead of computed from t, so the wave
                // stays continuous while the slide changes its frequency. The slide grows with the
                // share of the note played: halfway through a slide of 12, the pitch is 6 higher.
                phase += Frequency(static_cast<float>(note.pitch) + note.slide * share) / Rate;
                samples[start + i] += voice.volume *
                                      Synth::WaveSample(voice.waveform, phase, noise) *
                                      Envelope(t, note.duration, voice);
            }
        }
        // Rests advance the start too; otherwise the notes after them would come early.
        start += count;
    }
}

std::shared_ptr<const AudioClip> MakeClip(const SoundData& data) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = data.name;
    // The extra sample keeps the buffer from being empty when the duration is zero.
    clip->samples.assign(static_cast<std::size_t>(data.Duration() * Rate) + 1, 0.0f);
    for (const SynthVoice& voice : data.voices) {
        MixVoice(voice, clip->samples);
    }
    // Voices add up and can pass full scale: 0.7 + 0.6 becomes 1.0. Clamping waits until all are
    // mixed, so opposite signs can still cancel.
    for (float& sample : clip->samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return clip;
}

} // namespace

SoundManager::SoundManager(FileSystem& store, const std::vector<SoundData>& sounds, Views views)
    : store(&store), soundData(sounds), views(std::move(views)) {}

SoundManager& SoundManager::Join(Scene& scene, FileSystem& store,
                                 const std::vector<SoundData>& sounds, Views views) {
    // The added manager may be a duplicate that removes itself, so the result comes from instance.
    // This relies on an Awake having set it by now.
    scene.Add<SoundManager>(store, sounds, std::move(views));
    return *instance;
}

SoundManager::~SoundManager() {
    // A duplicate going away must leave the surviving manager registered.
    if (instance == this) {
        instance = nullptr;
    }
}

void SoundManager::Awake() {
    if (instance != nullptr) {
        // The registry lives on in the first manager; it drives this scene's switches now.
        instance->views = views;
        instance->store = store;
        Destroy();
        return;
    }
    DontDestroyOnSceneChange();
    instance = this;
    // Reserving the full count keeps the sounds from being moved as they are added. The list does
    // not grow afterwards, so pointers from Find stay good as long as this manager.
    _sounds.reserve(soundData.size());
    for (const SoundData& data : soundData) {
        Sound& sound = _sounds.emplace_back();
        sound.clip = MakeClip(data);
        sound.loop = data.loop;
        sound.baseVolume = data.baseVolume;
        sound.AddSource(std::make_shared<AudioSource>(engine().audio()));
    }
}

Sound* SoundManager::Find(const std::string& name) {
    for (Sound& sound : _sounds) {
        if (sound.name() == name) {
            return &sound;
        }
    }
    return nullptr;
}

void SoundManager::Play(const std::string& effect) {
    if (!sound()) {
        return;
    }
    if (Sound* found = Find(effect)) {
        found->Play();
    }
}

void SoundManager::Stop(const std::string& effect) {
    if (Sound* found = Find(effect)) {
        found->Stop();
    }
}

void SoundManager::Pause(const std::string& effect) {
    if (Sound* found = Find(effect)) {
        found->Pause();
    }
}

void SoundManager::PlayMusic(const std::string& name) {
    // Asking for the music already recorded changes nothing, so it does not start over.
    if (!music() || name == _playingMusic) {
        return;
    }
    _playingMusic = name;
    Play(name);
}

void SoundManager::StopMusic() {
    if (_playingMusic.empty()) {
        return;
    }
    // Stop needs the name, so it is cleared afterwards; clearing it lets the same music be asked
    // for again.
    Stop(_playingMusic);
    _playingMusic.clear();
}

void SoundManager::FXButton() {
    // The flag's old value is what decides: on now means mute, and the store then gets the
    // opposite.
    const bool mute = sound();
    Switch(false, mute, views.fxButton, mute ? views.fxOn : views.fxOff);
    sound(!mute);
}

void SoundManager::MusicButton() {
    const bool mute = music();
    Switch(true, mute, views.musicButton, mute ? views.musicOn : views.musicOff);
    music(!mute);
}

void SoundManager::Switch(bool isLoop, bool mute, View* button, const std::string& picture) {
    for (Sound& entry : _sounds) {
        if (entry.loop != isLoop) {
            continue;
        }
        if (mute) {
            entry.Mute();
        } else {
            entry.UnMute();
        }
    }
    if (button != nullptr) {
        button->AddImage().picture = picture;
    }
}

bool SoundManager::sound() const {
    return store->sound();
}

void SoundManager::sound(bool value) {
    store->sound(value);
    store->Commit();
}

bool SoundManager::music() const {
    return store->music();
}

void SoundManager::music(bool value) {
    store->music(value);
    store->Commit();
}
