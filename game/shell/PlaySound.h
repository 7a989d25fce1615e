#pragma once

#include "engine/runtime/Component.h"

#include <string>

class View;

// Gives a button that only clicks its sound: each press plays soundName.
class PlaySound : public Component {
  public:
    PlaySound(View* button, std::string soundName);

    const std::string soundName;

  protected:
    void Start() override;

  private:
    View* button;
};
