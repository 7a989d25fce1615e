#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "game/content/MissionData.h"
#include "game/progression/MissionItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FileSystem;
class GameController;
class ScreenTexts;
class SoundPlayer;
class View;
class Wallet;

// The missions of the current prestige level: a few shown at once as rows, offered strictly in
// list order, the first mirrored in the top bar. Once every mission of the level is collected,
// the top bar offers reincarnation instead, as long as a level of missions follows; after the
// last level, or past it, the top bar and the panel say that everything is done. The mission
// lists are the save store's own.
//
// Created after the game controller has registered every producer: building the list attaches
// the shown missions to their producers at once.
class MissionManager : public Component {
  public:
    struct Deps {
        FileSystem& store;
        GameController& controller;
        Wallet& wallet;
        SoundPlayer& sounds;
        // The missions' words, in the store's language.
        const ScreenTexts& texts;
        // What the manager asks of the shell, which it does not know.
        std::function<void()> openReincarnation;
        std::function<void()> toggleMissions;
    };
    struct Views {
        View* missionItemTemplate = nullptr;
        View* missionContainer = nullptr;
        std::vector<View*> indicators;
        // The top bar.
        View* icon = nullptr;
        View* banner = nullptr;
        View* mainText = nullptr;
        View* words = nullptr;
        View* rewardText = nullptr;
        View* otherTopBarItems = nullptr;
        View* reincarnation = nullptr;
        // Shown once every mission of every level is done: in the top bar, and in the panel
        // in place of the indicators' row.
        View* allDoneBar = nullptr;
        View* allDonePanel = nullptr;
        View* indicatorRow = nullptr;
    };
    struct Pictures {
        std::string bannerGreen;
        std::string bannerRed;
        std::string indicatorGreen;
        MissionItem::Pictures row;
    };

    // Seconds from the first frame to the first progress pass, and between passes.
    static constexpr double FirstCheckDelay = 0.4;
    static constexpr double CheckPeriod = 1.0;
    static constexpr const char* CompletedSound = "mission_completed";

    static MissionManager* instance;

    MissionManager(Deps deps, Views views, Pictures pictures,
                   const std::vector<Missions>& missions);
    ~MissionManager() override;

    void Collect(int index);
    void MissionCompleted(int mi);
    void OpenMissions();
    void CheckItems();
    // Says every shown mission in words again, in the store's language (after a change).
    void ShowWords();
    // Runs ShowWords after each change of the player's language, for as long as the manager
    // lives; the shell binds it once the language exists.
    void FollowLanguage(const std::function<Subscription(std::function<void()>)>& onChange);

    int prestige() const { return _prestige; }
    void prestige(int value);
    bool isReincarnationActive() const { return _isReincarnationActive; }
    bool isAllDone() const { return _isAllDone; }
    int spawned() const { return _spawned; }
    int maxActiveMission() const { return _maxActiveMission; }
    // The shown rows, the first being the top bar's.
    std::vector<const MissionItem*> missionItems() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void InstantiateMissions();
    // Drops saved ids that are no position of the level's list (an edited or older save).
    void DropUnknownActiveIds(std::size_t length);
    void InstantiateItem(const MissionData& md);
    void RemoveMissionItem(int index);
    void Refill();
    void HandleTopBar();
    void ShowAllDone();
    void SetIndicatorGreen(int k);
    std::string Words(const MissionData& md) const;
    const std::vector<MissionData>& Datas() const;

    Deps deps;
    Views views;
    Pictures pictures;
    const std::vector<Missions>& missions;
    std::vector<std::unique_ptr<MissionItem>> _missionItems;
    // Collected rows, kept until the next pass: a row is removed from inside its own press.
    std::vector<std::unique_ptr<MissionItem>> collected;
    std::vector<int>* activeMissions = nullptr;
    std::vector<int>* completedMissions = nullptr;
    int _prestige = 0;
    bool _isReincarnationActive = false;
    bool _isAllDone = false;
    int _spawned = 0;
    int _maxActiveMission = 0;
    Subscription languageChange;
};
