#pragma once

#include "engine/runtime/Component.h"

#include <string>

class FileSystem;
class Multipliers;
class SoundPlayer;
class View;

// The prestige reset: deletes the reset part of the saved state, raises the multipliers by the
// new level's factor and rebuilds the main scene through the "Reincarnate" loading scene. Also
// shows the prestige level on the profile, where there is one.
class Reincarnation : public Component {
  public:
    struct Deps {
        FileSystem& store;
        Multipliers& multipliers;
        SoundPlayer& sounds;
    };
    struct Views {
        // Optional.
        View* profilePrestigeText = nullptr;
        // Covers every control from the moment the reset starts; hidden until then.
        View* protection = nullptr;
    };

    static Reincarnation* instance;

    // loadingScene is the scene a reset goes through on its way to a new main scene.
    Reincarnation(Deps deps, Views views, std::string loadingScene);
    ~Reincarnation() override;

    // The confirm control of the reincarnation popup.
    void Reincarnate();

    bool isStarted() const { return _isStarted; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    Deps deps;
    Views views;
    const std::string loadingScene;
    bool _isStarted = false;
};
