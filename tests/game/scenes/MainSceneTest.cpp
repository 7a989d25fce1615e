/*
 * Drives the built main scene by taps, waits and scripts, then checks the views, the live economy
 * objects and the saved records against one another. Tests that continue an earlier game write its
 * records into a folder before constructing the run, because the scene reads them while it starts.
 * During play the objects change first and the records follow at a save point such as Background,
 * Quit or Commit, so when a record is read matters as much as its value. Items are looked up
 * through GameController::instance again after a restart or a second load, since each load builds
 * new ones.
 */
#include "game/content/ContentError.h"
#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/save/Age.h"
#include "game/save/Mine.h"
#include "game/shell/PopupManager.h"
#include "game/shell/SoundManager.h"
#include "support/MainSceneRun.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;
using support::TempFolder;

// Builds the path of a view inside one mine's row: Mine(0, "Click") gives "mineContainer/0/Click".
// The function hides the saved record type of the same name inside this namespace, which is why
// the record has to be written ::Mine here.
std::string Mine(int index, const std::string& view) {
    return "mineContainer/" + std::to_string(index) + "/" + view;
}

bool Shown(MainSceneRun& run, const std::string& path) {
    return run.Get(path).activeInHierarchy();
}

// A saved game of the first mines only: the stone quarry at the given tap and automatic
// levels, holding product.
void PrepareSave(const std::string& dataDir, int clickLevel, int autoLevel, double product) {
    // Records 1 to 5 keep their default values, so whatever a start opens beyond the quarry
    // follows from the quarry's levels alone.
    std::vector<::Mine> mines(6);
    mines[0].clickLevel = clickLevel;
    mines[0].autoLevel = autoLevel;
    mines[0].product = GeneralMath(product, 0);
    MainSceneRun::WriteSaved(dataDir, "gold", 5);
    MainSceneRun::WriteSaved(dataDir, "mines", mines);
    MainSceneRun::WriteSaved(dataDir, "lastActiveMine", 0);
    MainSceneRun::WriteSaved(dataDir, "selectedLanguage", 0);
}

TEST(MainSceneTest, BrokenContentStopsTheStartNamingTheFile) {
    TempFolder content;
    std::filesystem::create_directories(content.path());
    {
        // The inner block ends the stream's life, so the text is flushed and the file closed
        // before the run reads it.
        std::ofstream game(content.path() / "game.json");
        // The array is opened with a bracket and closed with a brace, which no JSON parser
        // accepts.
        game << "{ \"mines\": [ }";
    }
    MainSceneRun::Setup setup;
    setup.contentDir = content.path().string();
    // The constructor itself has to throw, as it loads the content. A try block is used because
    // the message must be examined, not just the exception type.
    try {
        MainSceneRun run(setup);
        FAIL() << "started on broken content";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("game.json"), std::string::npos) << e.what();
    }
}

TEST(MainSceneTest, SavedLevelsReopenTheNextMineAtStartWithoutAPopup) {
    TempFolder folder;
    // The save contradicts itself on purpose: a tap level of 15 on mine 0, yet lastActiveMine
    // still 0. The start has to work out from the level that mine 1 is open.
    PrepareSave(folder.path().string(), 15, 0, 0.0);
    MainSceneRun run(MainSceneRun::In(folder.path().string()));

    EXPECT_TRUE(GameController::instance->mine(1)->isThisUnlocked);
    EXPECT_FALSE(Shown(run, Mine(1, "mineLock")));
    // Opening stops after one step, because the save gives mine 1 no levels of its own.
    EXPECT_TRUE(Shown(run, Mine(2, "mineLock")));
    // Read from disk with no Background or Quit before it, so the start itself must have saved the
    // corrected index.
    EXPECT_EQ(run.ReadSaved<int>("lastActiveMine"), 1);
    EXPECT_FALSE(Shown(run, "PopupManager/panel"));
    EXPECT_FALSE(Shown(run, "PopupManager/popUp"));
    EXPECT_EQ(run.ReadSaved<int>("gold"), 5);
}

TEST(MainSceneTest, FirstStartWritesEveryKeyAndTheRecordsReachDiskOnBackgroundAndQuit) {
    MainSceneRun run;
    EXPECT_EQ(run.engine().scenes().activeScene()->name(), "MainScene");
    EXPECT_TRUE(run.Saved("gold"));
    EXPECT_EQ(run.ReadSaved<int>("ticket"), 1);
    EXPECT_EQ(run.ReadSaved<int>("lastActiveAge"), -1);
    EXPECT_EQ(run.ReadSaved<std::vector<::Mine>>("mines").size(),
              support::GameContent().mines.size());
    // With no earlier time on record there is no absence to pay for, hence no offline popup
    // either.
    EXPECT_FALSE(run.Saved("lastOnlineTime"));
    EXPECT_FALSE(Shown(run, "PopupManager/offlinePopUp"));

    ASSERT_TRUE(run.Tap(Mine(0, "Click")).clicked);
    ASSERT_TRUE(run.Tap(Mine(0, "Click")).clicked);
    EXPECT_EQ(run.TextOf(Mine(0, "amount")), "2.00");
    // In play the records run ahead of the disk.
    EXPECT_EQ(run.ReadSaved<std::vector<::Mine>>("mines")[0].product, GeneralMath(0.0, 0));

    run.Background();
    EXPECT_EQ(run.ReadSaved<std::vector<::Mine>>("mines")[0].product, GeneralMath(2.0, 0));
    EXPECT_TRUE(run.Saved("ages"));
    // Nothing advances the run between the save and this read, so the stamp must equal the clock
    // exactly.
    EXPECT_EQ(run.ReadSaved<DateTime>("lastOnlineTime"), run.engine().clock().Now());
    run.Foreground();

    // This tap comes after the save above, so the third unit exists only in memory until Quit
    // writes it: 2 on disk becomes 3.
    run.Tap(Mine(0, "Click"));
    run.Quit();
    EXPECT_EQ(run.ReadSaved<std::vector<::Mine>>("mines")[0].product, GeneralMath(3.0, 0));
    EXPECT_EQ(run.ReadSaved<DateTime>("lastOnlineTime"), run.engine().clock().Now());
    EXPECT_FALSE(run.ReadSaved<bool>("isTutorial"));
}

TEST(MainSceneTest, AHeadlessScriptPlaysTheSceneAndItsQuitReachesTheStore) {
    MainSceneRun run;
    std::string out;
    std::string err;
    const int code = run.RunScript("tap mineContainer/0/Click\n"
                                   "wait 0.1\n"
                                   "tap mineContainer/0/Click\n"
                                   "wait 0.1\n"
                                   "print mineContainer/0/amount\n"
                                   "background\n"
                                   "foreground\n"
                                   "set-clock 2024-03-01T18:30:00\n"
                                   "quit\n",
                                   &out, &err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(out.find("mineContainer/0/amount: active=true text=\"2.00\""), std::string::npos)
        << out;
    EXPECT_EQ(run.ReadSaved<std::vector<::Mine>>("mines")[0].product, GeneralMath(2.0, 0));
    // The script's background command came before set-clock, so only a stamp written again by quit
    // can show 18:30.
    EXPECT_EQ(run.ReadSaved<DateTime>("lastOnlineTime"), support::LocalTime(2024, 3, 1, 18, 30));
}

TEST(MainSceneTest, RestartComesBackAsLeftAndPaysTheTimeAway) {
    TempFolder folder;
    PrepareSave(folder.path().string(), 3, 2, 500.0);
    MainSceneRun run(MainSceneRun::In(folder.path().string()));
    // Taken before the restarts as a plain rate. It stays valid for the bounds below because the
    // test buys no upgrades.
    const GeneralMath perSecond = GameController::instance->mine(0)->autoProduction();
    run.Tap(Mine(0, "Click"));
    const GeneralMath left = GameController::instance->mine(0)->product();
    const std::string shown = run.TextOf(Mine(0, "amount"));

    // Under the popup's threshold: nothing to collect.
    run.Restart(5.0);
    EXPECT_FALSE(Shown(run, "PopupManager/offlinePopUp"));
    const MineItem& again = *GameController::instance->mine(0);
    EXPECT_EQ(again.clickLevel(), 3);
    EXPECT_EQ(again.autoLevel(), 2);
    // Exact equality: the five seconds away are neither paid nor announced, and the value tapped
    // in just before the restart must survive it.
    EXPECT_EQ(again.product(), left);
    EXPECT_EQ(run.TextOf(Mine(0, "amount")), shown);

    run.Restart(600.0);
    ASSERT_TRUE(Shown(run, "PopupManager/offlinePopUp"));
    // One row, since the quarry is the only mine saved with an automatic level.
    EXPECT_EQ(run.Get("itemContainer").childCount(), 1);
    const GeneralMath before = GameController::instance->mine(0)->product();
    run.Wait(1.0); // the popup's appearance
    ASSERT_TRUE(run.Tap("TakeOffline").clicked);
    run.Wait(1.0);
    const GeneralMath earned = GameController::instance->mine(0)->product() - before;
    // Ten minutes of automatic yield, give or take the second ticked since the start.
    EXPECT_GE(earned, perSecond * 600.0);
    // The scene keeps producing during the two one-second waits, on top of the 600 seconds
    // collected. The bound of 604 leaves four seconds for that, while a payment made twice would
    // reach 1200.
    EXPECT_LE(earned, perSecond * 604.0);
    EXPECT_FALSE(Shown(run, "PopupManager/offlinePopUp"));
}

TEST(MainSceneTest, ASecondLoadInTheSameRunBuildsTheSceneAfreshFromTheStore) {
    MainSceneRun run;
    run.Tap(Mine(0, "Click"));
    FileSystem::instance->Commit();
    SoundManager* sounds = SoundManager::instance;

    run.engine().scenes().LoadScene(MainScene::Name);
    run.Frames(1);
    EXPECT_EQ(SoundManager::instance, sounds); // the registry outlives the scene
    EXPECT_EQ(GameController::instance->mine(0)->product(), GeneralMath(1.0, 0));
    ASSERT_TRUE(run.Tap(Mine(0, "Click")).clicked);
    // The reloaded product is 1, so one tap must show 2.00. A tap counted twice would show 3.00.
    EXPECT_EQ(run.TextOf(Mine(0, "amount")), "2.00");
}

// A player who taps the highest open mine, buys every upgrade it can afford, and once the
// first age opens, builds its first item until the second opens.
class Player {
  public:
    // Keeps a reference, so the run must outlive the player.
    explicit Player(MainSceneRun& run) : run(run) {}

    // Reads the unlock popup, then closes it: it covers the screens while it is up.
    void DismissPopup() {
        if (Shown(run, "PopupManager/popUp")) {
            run.Tap("PopupManager/okButton");
        }
    }

    // One pass of play. The popup goes first because it would swallow the taps, then the newest
    // open mine is tapped once, and upgrades are tried from that mine down to mine 0. Locked mines
    // are never touched, as the loop starts at the last active index.
    void PlayMines() {
        DismissPopup();
        const int open = GameController::instance->lastActiveMine();
        run.ScrollIntoView(Mine(open, "Click"));
        run.Tap(Mine(open, "Click"));
        for (int i = open; i >= 0; --i) {
            BuyIfAffordable(Mine(i, "autoUpgradeButton"));
            BuyIfAffordable(Mine(i, "clickUpgradeButton"));
        }
    }

    // Does nothing when the button is disabled. Scrolling comes before the tap because a row
    // outside the visible part of the list cannot be pressed.
    void BuyIfAffordable(const std::string& path) {
        if (run.Get(path).button->interactable) {
            run.ScrollIntoView(path);
            run.Tap(path);
        }
    }

    MainSceneRun& run;
};

TEST(MainSceneTest, PlaysFromAFreshSaveToTheFirstAgesSecondItem) {
    MainSceneRun run;
    Player player(run);
    // Four hours of engine time, 14400 seconds, shared by both loops below: the second has only
    // what the first left over. It turns a stalled economy into a failed assertion instead of an
    // endless test.
    const double limit = 4 * 3600.0;
    while (FileSystem::instance->lastActiveAge() < 0 && run.engine().time() < limit) {
        player.PlayMines();
        run.Wait(0.25);
    }
    ASSERT_EQ(FileSystem::instance->lastActiveAge(), 0) << "after " << run.engine().time() << " s";
    // Several popups may follow one another, or a tap may come too early, so closing is tried up
    // to ten times, half a second apart.
    for (int i = 0; i < 10 && Shown(run, "PopupManager/popUp"); ++i) {
        player.DismissPopup();
        run.Wait(0.5);
    }
    const TapResult toAges = run.Tap("MenuButtonClick1");
    ASSERT_TRUE(toAges.clicked) << toAges.reason;
    run.Wait(0.5);
    const std::string cave = "ageContents/0/0/upgradeButton";
    // Mines are no longer tapped from here on, so the item's upgrades are paid from stock and
    // automatic yield.
    while (FileSystem::instance->lastActiveAgeItem() < 1 && run.engine().time() < limit) {
        player.DismissPopup();
        player.BuyIfAffordable(cave);
        run.Wait(1.0);
    }
    ASSERT_EQ(FileSystem::instance->lastActiveAgeItem(), 1) << "after " << run.engine().time();
    EXPECT_TRUE(GameController::instance->ageItem(0, 1)->isThisUnlocked);
    EXPECT_TRUE(Shown(run, "PopupManager/popUp")); // the unlock popup of the new item

    // Both levels are copied as numbers before Quit, to be compared with the records and, for the
    // item, with the restarted scene.
    const int caveLevel = GameController::instance->ageItem(0, 0)->level();
    const int clayLevel = GameController::instance->mine(3)->totalLevel();
    run.Quit();
    EXPECT_EQ(run.ReadSaved<int>("lastActiveAge"), 0);
    EXPECT_EQ(run.ReadSaved<int>("lastActiveAgeItem"), 1);
    // A lower bound, because play may have opened further mines by the time the age opens.
    EXPECT_GE(run.ReadSaved<int>("lastActiveMine"), 3);
    const auto ages = run.ReadSaved<std::vector<Age>>("ages");
    ASSERT_FALSE(ages.empty());
    EXPECT_EQ(ages[0].levels[0], caveLevel);
    EXPECT_GE(caveLevel, 25);
    const auto mines = run.ReadSaved<std::vector<::Mine>>("mines");
    // The record stores tap and automatic levels separately, while totalLevel gives one number, so
    // the two are added.
    EXPECT_EQ(mines[3].clickLevel + mines[3].autoLevel, clayLevel);
    EXPECT_GE(clayLevel, 45);

    // And the next start opens exactly there.
    run.Restart(1.0);
    EXPECT_TRUE(GameController::instance->ageItem(0, 1)->isThisUnlocked);
    EXPECT_FALSE(GameController::instance->ageItem(0, 2)->isThisUnlocked);
    EXPECT_EQ(GameController::instance->ageItem(0, 0)->level(), caveLevel);
}

} // namespace
