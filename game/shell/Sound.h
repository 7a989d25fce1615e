#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <string>

// One named sound of the game: its clip, whether it loops (music), its full volume, and the
// source that plays it once one has been given. Every operation but AddSource does nothing
// before that.
class Sound {
  public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    std::shared_ptr<AudioSource> source;
    float baseVolume = 1.0f;

    // The clip's name; empty without a clip.
    const std::string& name() const;
    bool isPlaying() const { return source != nullptr && source->isPlaying(); }

    // The source takes the clip, baseVolume and the loop flag; it stays silent until Play.
    void AddSource(std::shared_ptr<AudioSource> newSource);
    void Mute();
    void UnMute();
    // v on a scale of 0 to 10: baseVolume * v / 10, kept within 0..1.
    void Volume(float v);
    void Play();
    void Stop();
    void Pause();
    void UnPause();
};
