/*
 * Taps a mine, raises the gold and reincarnates in a running main scene, then compares the texts
 * of the statistics page. Counts have to last across a restart, while a reincarnation clears the
 * run column and keeps the totals and best times. Shown goes through the profile to open the page
 * when needed and returns the text of one cell.
 */
#include "game/progression/Statistics.h"

#include "game/progression/BankManager.h"
#include "game/save/FileSystem.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

MainSceneRun::Setup PastTheTutorial() {
    MainSceneRun::Setup setup;
    setup.prepare = [](const std::string& dir) {
        MainSceneRun::WriteSaved(dir, "isTutorial", false);
    };
    return setup;
}

// The page as the player opens it from the profile.
std::string Shown(MainSceneRun& run, const std::string& row, const std::string& column) {
    // A restart leaves the page closed, so the first read after it taps through the profile again;
    // later reads find it open.
    if (!run.Get("statistics").activeSelf()) {
        EXPECT_TRUE(run.Tap("ToggleProfile").clicked);
        EXPECT_TRUE(run.Tap("OpenStatistics").clicked);
    }
    run.Frames(1);
    return run.TextOf("statistics/frame/" + row + "/" + column);
}

TEST(StatisticsTest, CountsKeepAcrossARestartAndAReincarnationStartsANewRun) {
    MainSceneRun run(PastTheTutorial());
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(run.Tap("mineContainer/0/Click").clicked);
    }
    // Raising the gold through its setter is what counts as earning, here 50.
    BankManager::instance->gold(BankManager::instance->gold() + 50);
    run.store().lastActiveAge(0); // the first age opens now
    run.Wait(2.0);
    EXPECT_EQ(Shown(run, "taps", "run"), "3");
    EXPECT_EQ(Shown(run, "gold", "run"), "50");
    EXPECT_EQ(Shown(run, "time", "all"), "00:00:02");
    EXPECT_NE(Shown(run, "products", "all"), "0");
    const std::string toFirstAge = run.TextOf("statistics/frame/ages/0/time");
    EXPECT_NE(toFirstAge, "\u2013");
    EXPECT_EQ(run.TextOf("statistics/frame/ages/1/time"), "\u2013");

    // Quitting and coming back keeps every count.
    run.Restart();
    EXPECT_EQ(Shown(run, "taps", "run"), "3");
    EXPECT_EQ(Shown(run, "taps", "all"), "3");
    EXPECT_EQ(Shown(run, "reincarnations", "all"), "0");

    // A reincarnation starts the run's counts again and keeps the totals and the best times.
    run.store().Reincarnate();
    // Reincarnate changes the files only with a commit, and the restart has to load the new run
    // from them.
    run.store().Commit();
    run.Restart();
    EXPECT_EQ(Shown(run, "taps", "run"), "0");
    EXPECT_EQ(Shown(run, "taps", "all"), "3");
    EXPECT_EQ(Shown(run, "gold", "all"), "50");
    EXPECT_EQ(Shown(run, "reincarnations", "all"), "1");
    EXPECT_EQ(run.TextOf("statistics/frame/ages/0/time"), toFirstAge);

    // Back closes the page.
    run.RunScript("key escape\nwait 1\n");
    EXPECT_FALSE(run.Get("statistics").activeSelf());
}

} // namespace
