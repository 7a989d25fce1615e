#pragma once

#include "game/content/MissionData.h"

#include <functional>
#include <string>

class GameController;
class View;
class Wallet;

// One shown mission: a row of the missions panel that says what it asks, tracks its target on
// its producer, turns
// to its done look once the target is met, and pays its gold when its check button is pressed.
// Owned by the mission manager, which makes it on a copy of the row template.
class MissionItem {
  public:
    struct Deps {
        GameController& controller;
        Wallet& wallet;
        // The manager's bookkeeping, told the mission's id: its target first found met, and
        // its collection.
        std::function<void(int)> completed;
        std::function<void(int)> collected;
    };
    // The done look; the tick of the check button, hollow until done.
    struct Pictures {
        std::string yellowBg;
        std::string greenCheckBg;
        std::string tick;
    };

    // `row` is the copy of the template this item drives, with the named children of a row.
    MissionItem(Deps deps, View& row, const Pictures& pictures);

    // Fills the row and attaches the mission to its producer.
    void Prepare(const MissionData& missionData);
    // The per-second update: progress while in progress, the done look once met.
    void HandleGUI();
    // The check button's action.
    void Collect();
    // The mission in words, in the player's language.
    void ShowWords(const std::string& words);

    const MissionData& data() const { return *_data; }
    MissionType type() const { return _type; }
    bool isCompleted() const { return _isCompleted; }
    View& row() const { return _row; }

  private:
    // Updates the progress display; whether the target is met.
    bool Check();
    void Attach();
    void Detach();

    Deps deps;
    View& _row;
    const Pictures& pictures;
    View* icon = nullptr;
    View* leftBg = nullptr;
    View* checkBg = nullptr;
    View* fill = nullptr;
    View* missionText = nullptr;
    View* missionWords = nullptr;
    View* sliderText = nullptr;
    View* rewardText = nullptr;
    View* checkButton = nullptr;
    View* tick = nullptr;
    const MissionData* _data = nullptr;
    MissionType _type = MissionType::MineLevel;
    bool _isCompleted = false;
};
