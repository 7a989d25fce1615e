#pragma once

#include "engine/runtime/Component.h"

#include <string>

class SoundPlayer;
class View;

// Gives a button that only clicks its sound: each press plays soundName.
class PlaySound : public Component {
  public:
    PlaySound(SoundPlayer& sounds, View* button, std::string soundName);

    const std::string soundName;

  protected:
    void Start() override;

  private:
    SoundPlayer& sounds;
    View* button;
};
