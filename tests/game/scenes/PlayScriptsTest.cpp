/*
 * Plays whole scripts of the game on a run that starts from an imported JSON save, then checks
 * both what the script printed and what the run left in its save folder. Each test pairs a .json
 * save with a .txt script of the same name: the save is turned into the game's own files before
 * the scene starts, the script then drives the scene, and the results are read back from disk
 * rather than from the live objects. A script that fails returns non-zero, which stops the test
 * with its error text.
 */
#include "engine/storage/DataDirectory.h"
#include "game/content/ContentSaveLimits.h"
#include "game/save/Age.h"
#include "game/save/Mine.h"
#include "game/save/SaveJson.h"
#include "support/MainSceneRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using support::MainSceneRun;

const std::string Play = ERAFORGE_SOURCE_DIR "/scripts/play/";

// A file that cannot be opened gives an empty text, not an error, so a wrong path shows only in
// what is done with the text.
std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run on the saved game of a JSON file, as `eraforge save import` writes it.
MainSceneRun::Setup Imported(const std::string& json) {
    MainSceneRun::Setup setup;
    // The path is captured by value: the tests pass a temporary string, and the setup that holds
    // this lambda can outlive it.
    setup.prepare = [json](const std::string& dataDir) {
        DataDirectory folder(dataDir);
        folder.WriteAllAtomic(SaveJson::Encode(SaveJson::Parse(Read(json)),
                                               ContentSaveLimits::Of(support::GameContent())));
    };
    return setup;
}

TEST(PlayScriptsTest, ANewPlayersTutorialRunsFromItsFirstOverlayToItsEnd) {
    MainSceneRun run(Imported(Play + "tutorial.json"));
    std::string out;
    std::string err;
    ASSERT_EQ(run.RunScript(Read(Play + "tutorial.txt"), &out, &err), 0) << err;
    EXPECT_EQ(err, "");
    for (const char* shown :
         {"tutorial/0: active=true", "tutorial/3: active=true", "tutorial/5: active=true",
          "tutorial/8: active=true", "tutorial/9: active=true"}) {
        EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
    }
    EXPECT_NE(out.rfind("tutorial/9: active=false"), std::string::npos) << out;
    EXPECT_FALSE(run.ReadSaved<bool>("isTutorial"));
    EXPECT_EQ(run.ReadSaved<int>("lastActiveAge"), 0);
    const auto ages = run.ReadSaved<std::vector<Age>>("ages");
    EXPECT_EQ(ages.at(0).levels.at(0), 2);
}

TEST(PlayScriptsTest, TheEndOfTheFirstLevelReincarnatesAndTheSavedFilesStartTheNext) {
    MainSceneRun run(Imported(Play + "reincarnate.json"));
    // Read before the script runs, because the mission's reward is expected on top of this amount.
    const int gold = run.store().gold();
    std::string out;
    std::string err;
    ASSERT_EQ(run.RunScript(Read(Play + "reincarnate.txt"), &out, &err), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("reincarnation: active=true"), std::string::npos) << out;
    EXPECT_EQ(run.ReadSaved<int>("prestige"), 1);
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("activeMissions"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(run.ReadSaved<std::vector<int>>("completedMissions").empty());
    EXPECT_EQ(run.ReadSaved<int>("lastActiveMine"), 0);
    EXPECT_EQ(run.ReadSaved<int>("lastActiveAge"), -1);
    const auto mines = run.ReadSaved<std::vector<::Mine>>("mines");
    EXPECT_EQ(mines.at(0).clickLevel, 1);
    // A default GeneralMath stands for a mine that has produced nothing, so the old product must
    // not survive the reincarnation.
    EXPECT_EQ(mines.at(3).product, GeneralMath());
    EXPECT_EQ(run.ReadSaved<std::vector<Age>>("ages").at(0).levels.at(0), 0);
    const int reward = support::GameContent().missions.at(0).datas.back().reward;
    EXPECT_EQ(run.ReadSaved<int>("gold"), gold + reward);
    // Index 1 matches the saved prestige of 1 checked above; the saved multipliers must all equal
    // this factor.
    const double factor = support::GameContent().prestigeMultipliers.at(1);
    for (double f : run.ReadSaved<std::vector<double>>("mineMultipliers")) {
        EXPECT_DOUBLE_EQ(f, factor);
    }
}

} // namespace
