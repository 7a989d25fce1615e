#pragma once

// The real main scene, headless, started from a saved game of the mines and the unlock chain.

#include "game/economy/BuyAmount.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/save/Mine.h"
#include "game/shell/PopupManager.h"
#include "game/shell/SoundManager.h"
#include "support/MainSceneRun.h"

#include <optional>
#include <string>
#include <vector>

namespace minetest {

using support::GameContent;

// A saved game to start from: the records of every mine and the marks of the unlock chain.
struct SavedGame {
    std::vector<Mine> mines = std::vector<Mine>(GameContent().mines.size());
    int lastActiveMine = 0;
    int lastActiveAge = -1;
    int lastActiveAgeItem = -1;
    // Past the authored levels no mission is shown, so none is attached to a producer.
    int prestige = 0;

    // A "gold" file makes the store load the rest.
    void WriteTo(const std::string& dataDir) const {
        using support::MainSceneRun;
        MainSceneRun::WriteSaved(dataDir, "gold", 0);
        MainSceneRun::WriteSaved(dataDir, "mines", mines);
        MainSceneRun::WriteSaved(dataDir, "lastActiveMine", lastActiveMine);
        MainSceneRun::WriteSaved(dataDir, "lastActiveAge", lastActiveAge);
        MainSceneRun::WriteSaved(dataDir, "lastActiveAgeItem", lastActiveAgeItem);
        MainSceneRun::WriteSaved(dataDir, "prestige", prestige);
    }
};

inline const Sound& Named(const std::string& sound) {
    return *SoundManager::instance->Find(sound);
}

inline bool Playing(const std::string& sound) {
    return Named(sound).isPlaying();
}

// How often the sound was played since the registry was made.
inline int Plays(const std::string& sound) {
    return Named(sound).source->playCount();
}

class MineRun : public support::MainSceneRun {
  public:
    MineRun() : MineRun(std::nullopt) {}
    // Without a first frame no component has had its Start yet.
    explicit MineRun(const std::optional<SavedGame>& saved, bool firstFrame = true)
        : MainSceneRun(Prepare(saved, firstFrame)) {}

  private:
    static Setup Prepare(const std::optional<SavedGame>& saved, bool firstFrame) {
        Setup setup;
        setup.firstFrame = firstFrame;
        if (saved) {
            setup.prepare = [game = *saved](const std::string& dataDir) { game.WriteTo(dataDir); };
        }
        return setup;
    }
};

} // namespace minetest
