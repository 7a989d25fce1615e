/*
 * Checks that trouble with save files reaches the player through the saveNotice view, once for an
 * unreadable file at start and once for a failed write. Each test damages the file on disk
 * directly, before the run starts or before a save point, and then reads which title and detail
 * are shown.
 */
#include "support/MainSceneRun.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using support::MainSceneRun;

namespace {

bool Shown(const MainSceneRun& run, const std::string& path) {
    return run.Get(path).activeInHierarchy();
}

} // namespace

TEST(SaveNoticeTest, AFileKeptAsideAtStartIsToldAndCanBeClosed) {
    MainSceneRun::Setup setup;
    setup.prepare = [](const std::string& dir) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the scene loads it.
        std::ofstream(fs::path(dir) / "gold.save") << "not a save";
    };
    MainSceneRun run(setup);
    ASSERT_TRUE(Shown(run, "saveNotice"));
    EXPECT_TRUE(Shown(run, "saveNotice/keptAsideTitle"));
    EXPECT_FALSE(Shown(run, "saveNotice/saveFailedTitle"));
    EXPECT_NE(run.TextOf("saveNotice/saveNoticeDetail").find("gold.save: "), std::string::npos);
    EXPECT_TRUE(run.Tap("saveNotice/saveNoticeClose").clicked);
    EXPECT_FALSE(Shown(run, "saveNotice"));
}

TEST(SaveNoticeTest, AFailedSaveIsToldUntilTheNextSavePointWritesIt) {
    MainSceneRun run;
    EXPECT_FALSE(Shown(run, "saveNotice"));
    fs::remove(run.SaveFile("mines"));
    // A folder now stands where the file belongs, and its child keeps a plain remove from clearing
    // it.
    fs::create_directories(run.SaveFile("mines") / "in-the-way");
    ++run.store().mines[0].clickLevel;
    run.Background();
    run.Foreground();
    run.Frames(1);
    ASSERT_TRUE(Shown(run, "saveNotice"));
    EXPECT_TRUE(Shown(run, "saveNotice/saveFailedTitle"));
    EXPECT_EQ(run.TextOf("saveNotice/saveNoticeDetail"), "mines.save: is a folder");
    EXPECT_EQ(run.TextOf("saveNotice/saveFailedTitle"), "Your progress could not be saved");

    // Needs remove_all, since remove fails on a folder that is not empty.
    fs::remove_all(run.SaveFile("mines"));
    run.Background(); // the next save point
    run.Frames(1);
    EXPECT_FALSE(Shown(run, "saveNotice"));
    // The test changes no record after the failed save, so this file can be back only if the
    // failed write was tried again.
    EXPECT_EQ(run.ReadSaved<std::vector<::Mine>>("mines").size(),
              support::GameContent().mines.size());
}
