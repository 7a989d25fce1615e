/*
 * Plays the prestige reset on a headless game: the economy is wiped, a loading scene fills its
 * bar, and a new main scene starts at the next level. Arranged puts the store into the wanted
 * state and restarts the game, then a test reaches the reset through the popup's controls or by
 * calling Reincarnate directly. What was kept and what was reset is then read from the live store,
 * the saved data and the game's singletons. Within one session LoadNext has to run between the
 * reset and any check of the new economy.
 */
#include "game/progression/Reincarnation.h"

#include "MissionRun.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/save/Age.h"
#include "game/save/Mine.h"
#include "game/scenes/ReincarnateScene.h"
#include "game/shell/ReincarnationLoading.h"

#include <gtest/gtest.h>

namespace {

using namespace missions_test;

// Save keys that must be absent between the reset and the next main scene: one written in that gap
// would carry the old level's progress into the new one.
const char* const ResetKeys[] = {"ages",
                                 "mines",
                                 "lastActiveMine",
                                 "lastActiveAge",
                                 "lastActiveAgeItem",
                                 "activeMissions",
                                 "completedMissions"};

// What the reset must keep, set on the store of the game before it.
void Belongings(FileSystem& store) {
    store.gold(480);
    store.ticket(4);
    store.chestQuantities = {1, 0, 2, 0};
    store.Commit();
    // With an empty clothes list there is nothing to mark. The test compares the whole list with a
    // copy taken before the reset, so its check holds either way.
    if (!store.isClothesUnlocked.empty()) {
        store.isClothesUnlocked[0] = true;
        store.Commit();
    }
    if (!store.collections.empty() && !store.collections[0].isPartUnlocked.empty()) {
        store.collections[0].isPartUnlocked[0] = true;
        store.Commit();
    }
    store.boostsBought[0] = true;
    store.Commit();
    store.isDiamondUnlocked(true);
    store.selectedLanguage(2);
    store.sound(false);
}

// Gives an empty string when no scene is active, so callers can compare names without a null
// check.
std::string ActiveScene(MainSceneRun& run) {
    Scene* scene = run.engine().scenes().activeScene();
    return scene != nullptr ? scene->name() : "";
}

// Frames until the loading scene has made way for the new main scene.
void LoadNext(MainSceneRun& run) {
    // The bound of 600 frames, ten seconds at 60 a second, turns a load that never finishes into a
    // failed assertion instead of a hang.
    for (int frame = 0; frame < 600 && ActiveScene(run) != "MainScene"; ++frame) {
        run.Frames(1);
    }
    // A fatal assertion leaves this helper but not its caller, which is why the tests wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(ActiveScene(run), "MainScene");
    run.Frames(1);
}

// From the popup's confirm control to the new main scene.
void ConfirmAndLoad(MainSceneRun& run) {
    ASSERT_TRUE(run.Tap("OpenMissions").clicked);
    run.Wait(1.0);
    ASSERT_TRUE(run.Tap("Reincarnate").clicked);
    EXPECT_EQ(ActiveScene(run), ReincarnateScene::Name);
    LoadNext(run);
}

TEST(ReincarnationTest, TheLastMissionLeadsToAFreshEconomyAtTheNextLevelWithEverythingElseKept) {
    auto run = Arranged([](Arrangement& a) {
        a.LastOfLevel0();
        // LastOfLevel0 has already set a hook that raises the Cave to level 25, which meets the
        // last mission. The capture copies that hook before the assignment replaces it; without
        // calling it the mission could not be collected.
        a.more = [more = a.more](FileSystem& store) {
            more(store);
            Belongings(store);
            // Progress a fresh economy does not have, so the later checks for click level 1 and an
            // empty product can fail if the reset misses a mine.
            store.mines[0].clickLevel = 60;
            store.mines[1].product = GeneralMath(5.0, 4);
        };
    });
    // Copies, not references, because the reset changes these lists in the store.
    const std::vector<double> mineFactors = run->store().mineMultipliers;
    const std::vector<double> ageFactors = run->store().agesMultipliers;
    const std::vector<bool> clothes = run->store().isClothesUnlocked;
    run->Wait(1.1);
    ASSERT_TRUE(run->Tap("OpenMissions").clicked);
    ASSERT_TRUE(run->Tap(Row(0, "checkButton")).clicked);
    // Read after the mission is collected, so whatever the collection does to the gold is already
    // in the number the reset must keep.
    const int gold = run->store().gold();
    ASSERT_NO_FATAL_FAILURE(ConfirmAndLoad(*run));

    FileSystem& store = run->store();
    EXPECT_EQ(store.prestige(), 1);
    EXPECT_EQ(run->ReadSaved<int>("prestige"), 1);
    EXPECT_EQ(run->TextOf("profilePrestigeText"), "1");
    EXPECT_EQ(store.activeMissions, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(store.completedMissions.empty());
    // Level 1's own list, so the button's text proves that the missions come from the new level
    // and not again from level 0.
    const MissionData& first = TestContent().missions.at(1).datas.at(0);
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(run->TextOf("OpenMissions/mainText"), std::to_string(first.targetLevel) + ".Lvl");
    EXPECT_FALSE(run->Get("reincarnation").activeSelf());
    // A fresh economy.
    const MineItem& quarry = *GameController::instance->mine(0);
    EXPECT_EQ(quarry.clickLevel(), 1);
    EXPECT_EQ(quarry.autoLevel(), 0);
    EXPECT_EQ(GameController::instance->mine(1)->product(), GeneralMath());
    EXPECT_FALSE(GameController::instance->mine(1)->isThisUnlocked);
    EXPECT_EQ(GameController::instance->lastActiveAge(), -1);
    EXPECT_EQ(store.ages[0].levels[0], 0);
    // Kept.
    EXPECT_EQ(store.gold(), gold);
    EXPECT_EQ(store.ticket(), 4);
    EXPECT_EQ(store.chestQuantities, (std::vector<int>{1, 0, 2, 0}));
    EXPECT_EQ(store.isClothesUnlocked, clothes);
    EXPECT_TRUE(store.boostsBought[0]);
    EXPECT_TRUE(store.isDiamondUnlocked());
    EXPECT_EQ(store.selectedLanguage(), 2);
    EXPECT_FALSE(store.sound());
    EXPECT_FALSE(store.isTutorial());
    // Every factor times the new level's.
    const double factor = TestContent().prestigeMultipliers.at(1);
    for (std::size_t i = 0; i < mineFactors.size(); ++i) {
        EXPECT_DOUBLE_EQ(store.mineMultipliers[i], mineFactors[i] * factor) << i;
    }
    for (std::size_t i = 0; i < ageFactors.size(); ++i) {
        EXPECT_DOUBLE_EQ(store.agesMultipliers[i], ageFactors[i] * factor) << i;
    }
}

// The factors of levels 1 to 5 are 2, 3, 5, 8 and 13: the popup multiplies them up.
TEST(ReincarnationTest, ThePopupShowsThePrestigeMultiplierNowAndAfterTheReset) {
    struct Case {
        int prestige;
        const char* gain;
    };
    // The number shown is the product of the factors up to the level. At prestige 2 that is 2 * 3
    // = 6, and the next factor 5 makes it 30; at prestige 4 it is 2 * 3 * 5 * 8 = 240, and 13
    // makes it 3120, shown as 3.12K. Level 0 has no factor yet and shows 1.
    for (const Case& c : {Case{0, "\u00d71  \u2192  \u00d72"}, Case{2, "\u00d76  \u2192  \u00d730"},
                          Case{4, "\u00d7240  \u2192  \u00d73.12K"}}) {
        auto run = Arranged([&c](Arrangement& a) { a.prestige = c.prestige; });
        EXPECT_EQ(run->TextOf("reincarnatePopup/prestigeGain"), c.gain) << c.prestige;
        EXPECT_EQ(run->TextOf("profilePrestigeText"), std::to_string(c.prestige));
    }
}

TEST(ReincarnationTest, ALevelWithoutAFactorKeepsTheMultipliersAndStillResets) {
    // The highest level that has an entry in the list; the reset from here goes to last + 1, one
    // past its end.
    const int last = static_cast<int>(TestContent().prestigeMultipliers.size()) - 1;
    auto run = Arranged([last](Arrangement& a) { a.prestige = last; });
    const std::vector<double> factors = run->store().mineMultipliers;
    // Called directly because no mission is met in this arrangement, so the popup's path is not
    // open.
    Reincarnation::instance->Reincarnate();
    ASSERT_NO_FATAL_FAILURE(LoadNext(*run));
    EXPECT_EQ(run->store().prestige(), last + 1);
    EXPECT_EQ(run->store().mineMultipliers, factors);
    EXPECT_EQ(GameController::instance->mine(0)->clickLevel(), 1);
}

// Between the reset and the new main scene nothing of the old scene may write a reset key:
// neither going to the background nor quitting, in the very frame of the reset (the old scene
// still there) or in the loading scene after it.
struct QuitCase {
    // Becomes the end of the test's name, so it may hold only characters GoogleTest accepts there.
    const char* name;
    bool inTheResetFrame;
};

class QuitDuringTheSwitch : public testing::TestWithParam<QuitCase> {};

TEST_P(QuitDuringTheSwitch, LeavesTheResetAsItIsAndTheNextStartBeginsTheNextLevel) {
    auto run = Arranged([](Arrangement& a) {
        a.LastOfLevel0();
        a.more = [more = a.more](FileSystem& store) {
            more(store);
            store.mines[0].clickLevel = 60;
            store.gold(77);
        };
    });
    run->Wait(1.1);
    ASSERT_TRUE(run->Tap("OpenMissions").clicked);
    ASSERT_TRUE(run->Tap(Row(0, "checkButton")).clicked);
    const int gold = run->store().gold();
    ASSERT_TRUE(run->Tap("OpenMissions").clicked);
    run->Wait(1.0);
    Engine& engine = run->engine();
    // In this case the engine is paused and told to quit from inside the tap below. In the other
    // case the tap returns first, and Background and Quit then meet the loading scene.
    if (GetParam().inTheResetFrame) {
        // Right after the confirm control, in its frame: the old scene hears the quit.
        run->Get("Reincarnate").button->AddListener([&engine] {
            engine.Pause(true);
            engine.Quit();
        });
    }
    run->Tap("Reincarnate");
    run->Background();
    run->Quit();
    for (const char* key : ResetKeys) {
        EXPECT_FALSE(run->Saved(key)) << key;
    }
    // The new level, unlike the reset keys, must already be saved, or the next start would begin
    // the old level again.
    EXPECT_EQ(run->ReadSaved<int>("prestige"), 1);

    run->Restart(30.0);
    ASSERT_EQ(ActiveScene(*run), "MainScene");
    EXPECT_EQ(run->store().prestige(), 1);
    EXPECT_EQ(GameController::instance->mine(0)->clickLevel(), 1);
    EXPECT_EQ(run->store().gold(), gold);
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2}));
    // The restarted main scene writes the mines again, now with the fresh click level and not the
    // 60 set above.
    EXPECT_EQ(run->ReadSaved<std::vector<::Mine>>("mines")[0].clickLevel, 1);
}

INSTANTIATE_TEST_SUITE_P(Reincarnation, QuitDuringTheSwitch,
                         testing::Values(QuitCase{"InTheFrameOfTheReset", true},
                                         QuitCase{"InTheLoadingScene", false}),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.name);
                         });

// The expected fill is the smaller of progress / 0.9 and the seconds shown, held between 0 and 1.
// Progress 0.45 gives 0.5 even after 0.75 s, while progress 0.9 after 0.25 s is held back to 0.25.
TEST(ReincarnationTest, TheLoadingBarIsFullFromProgressPointNineAndFillsOverASecond) {
    struct Case {
        float progress;
        float seconds;
        float fill;
    };
    const Case cases[] = {{0.0f, 5.0f, 0.0f},  {0.45f, 5.0f, 0.5f}, {0.9f, 5.0f, 1.0f},
                          {1.0f, 5.0f, 1.0f},  {-0.1f, 5.0f, 0.0f}, {0.9f, 0.25f, 0.25f},
                          {0.45f, 0.75f, 0.5f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ReincarnationLoading::ShownFill(c.progress, c.seconds), c.fill)
            << c.progress << " after " << c.seconds << " s";
    }
}

TEST(ReincarnationTest, TheLoadingSceneFillsItsBarThenTheMainSceneReplacesIt) {
    auto run = Arranged([](Arrangement& a) { a.LastOfLevel0(); });
    Reincarnation::instance->Reincarnate();
    ASSERT_EQ(ActiveScene(*run), ReincarnateScene::Name);
    float last = 0.0f;
    int frames = 0;
    for (; frames < 600 && ActiveScene(*run) == ReincarnateScene::Name; ++frames) {
        // Read before the frame is run, while the bar still exists; after the loop, last is
        // therefore the fill of the loading scene's final frame.
        const float fill = run->Get("loading").image->fillAmount;
        EXPECT_GE(fill, last);
        last = fill;
        run->Frames(1);
    }
    EXPECT_FLOAT_EQ(last, 1.0f);
    // Each frame counts as a sixtieth of a second, so this checks that a quick load still shows
    // the bar for its minimum time.
    EXPECT_GE(frames * 1.0 / 60.0, ReincarnationLoading::MinShowSeconds);
    EXPECT_EQ(ActiveScene(*run), "MainScene");
}

} // namespace
