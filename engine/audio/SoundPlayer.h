#pragma once

#include <string>

// Plays the game's sounds by name. The game's sound registry is one; whoever only needs to
// play takes this, so it needs nothing of the registry's switches and views.
class SoundPlayer {
  public:
    // An effect: nothing while effects are off.
    virtual void Play(const std::string& effect) = 0;
    // Music: nothing while music is off or this music already plays.
    virtual void PlayMusic(const std::string& name) = 0;
    virtual void StopMusic() = 0;

  protected:
    ~SoundPlayer() = default;
};
