#pragma once

#include "engine/runtime/Component.h"

#include <string>
#include <vector>

class FileSystem;
class Multipliers;
class SoundPlayer;
class View;

// The prestige reset: deletes the reset part of the saved state, raises the multipliers by the
// new level's factor and rebuilds the main scene through the "Reincarnate" loading scene. Also
// shows the prestige level on the profile, where there is one, and in the reincarnation popup
// the prestige multiplier now and after the reset.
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
        // Optional: the popup's "x6 -> x30".
        View* prestigeGain = nullptr;
    };

    static Reincarnation* instance;

    // loadingScene is the scene a reset goes through on its way to a new main scene;
    // prestigeMultipliers are the content's factors by level.
    Reincarnation(Deps deps, Views views, std::string loadingScene,
                  std::vector<int> prestigeMultipliers);
    ~Reincarnation() override;

    // The confirm control of the reincarnation popup.
    void Reincarnate();

    bool isStarted() const { return _isStarted; }
    // What the reset multiplies every mine and age by, all levels up to `level` together: the
    // product of the factors of levels 1 to `level` that the content has.
    double PrestigeFactor(int level) const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    Deps deps;
    Views views;
    const std::string loadingScene;
    const std::vector<int> prestigeMultipliers;
    bool _isStarted = false;
};
