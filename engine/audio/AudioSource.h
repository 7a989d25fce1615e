#pragma once

#include "engine/audio/MixerInput.h"

#include <cstddef>
#include <memory>

struct AudioClip;
class AudioMixer;

// A player of one clip. Created stopped; it plays only when told. It joins its mixer when
// made and leaves it when destroyed.
class AudioSource final : public MixerInput {
  public:
    explicit AudioSource(AudioMixer& mixer);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;

    // From the start.
    void Play();
    void Stop();
    void Pause();
    // Goes on from where Pause left it; nothing when not paused.
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Every Play counts, also one that restarts the clip while it still plays.
    int playCount() const { return playCount_; }
    // Seconds into the clip.
    double time() const;

    // The mixer's side.
    void MixInto(float* out, std::size_t count) override;

  private:
    AudioMixer& mixer_;
    std::size_t position_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
};
