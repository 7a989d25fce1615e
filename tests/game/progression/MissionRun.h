#pragma once

// A headless main scene on the game's own content whose missions stand where a test wants them:
// the saved game is arranged on the store of a first start (the mission lists, the producers'
// levels and the unlock marks), then the game starts again from it.

#include "game/content/ContentLoader.h"
#include "game/progression/MissionManager.h"
#include "game/save/FileSystem.h"
#include "support/MainSceneRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace missions_test {

using support::MainSceneRun;

// The game's content with the missions these tests were written for
// (fixtures/content/missions.json), so balancing the shipped missions never moves them.
inline const std::string& MissionsContentDir() {
    static const support::TempFolder folder;
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        fs::copy(ContentLoader::DefaultFolder(), folder.path(), fs::copy_options::recursive);
        const fs::path file = folder.path() / "progression.json";
        nlohmann::ordered_json progression = nlohmann::ordered_json::parse(std::ifstream(file));
        const nlohmann::ordered_json missions = nlohmann::ordered_json::parse(
            std::ifstream(ERAFORGE_FIXTURES_DIR "/content/missions.json"));
        progression["missions"] = missions["missions"];
        progression["indicators"] = missions["indicators"];
        std::ofstream(file) << progression.dump();
        return folder.path().string();
    }();
    return dir;
}

inline const Content& TestContent() {
    static const Content content = ContentLoader::Load(MissionsContentDir());
    return content;
}

inline MainSceneRun::Setup OnTestMissions() {
    MainSceneRun::Setup setup;
    setup.contentDir = MissionsContentDir();
    return setup;
}

struct Arrangement {
    int prestige = 0;
    std::vector<int> completed;
    std::vector<int> active = {0, 1, 2};
    int lastActiveMine = 0;
    int lastActiveAge = -1;
    int lastActiveAgeItem = -1;
    // Anything else on the store, before the restart.
    std::function<void(FileSystem&)> more;

    // The first age open up to the Cave.
    void OpenCave() {
        lastActiveMine = 3;
        lastActiveAge = 0;
        lastActiveAgeItem = 0;
    }
    // Every mission of level 0 but the last (the Cave to level 25) collected, and that one met.
    void LastOfLevel0() {
        OpenCave();
        completed = Upto(13);
        active = {13};
        more = [](FileSystem& store) { store.ages[0].levels[0] = 25; };
    }

    static std::vector<int> Upto(int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(i);
        }
        return ids;
    }
};

inline std::unique_ptr<MainSceneRun> Arranged(const std::function<void(Arrangement&)>& arrange,
                                              MainSceneRun::Setup setup = OnTestMissions()) {
    Arrangement arrangement;
    arrange(arrangement);
    auto run = std::make_unique<MainSceneRun>(setup);
    FileSystem& store = run->store();
    // No mission stays attached from the first start: the arranged lists attach their own.
    for (Mine& mine : store.mines) {
        mine.mission = Mission{};
    }
    for (Age& age : store.ages) {
        for (Mission& mission : age.missions) {
            mission = Mission{};
        }
    }
    store.prestige(arrangement.prestige);
    store.completedMissions = arrangement.completed;
    store.activeMissions = arrangement.active;
    store.Commit();
    store.lastActiveMine(arrangement.lastActiveMine);
    store.lastActiveAge(arrangement.lastActiveAge);
    store.lastActiveAgeItem(arrangement.lastActiveAgeItem);
    store.isTutorial(false);
    if (arrangement.more) {
        arrangement.more(store);
    }
    run->Restart();
    return run;
}

inline MissionManager& Manager() {
    return *MissionManager::instance;
}

inline std::string Row(int i, const std::string& part) {
    return "missionContainer/" + std::to_string(i) + "/" + part;
}

// The ids of the shown rows, in order.
inline std::vector<int> ShownIds() {
    std::vector<int> ids;
    for (const MissionItem* item : Manager().missionItems()) {
        ids.push_back(item->data().index);
    }
    return ids;
}

} // namespace missions_test
