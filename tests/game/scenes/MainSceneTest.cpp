#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

TEST(MainSceneTest, FirstStartWritesTheStoreAndBackgroundWritesTheRecordsOnly) {
    MainSceneRun run;
    EXPECT_EQ(run.engine().scenes().activeScene()->name(), "MainScene");
    EXPECT_TRUE(run.Saved("gold"));
    EXPECT_TRUE(run.Saved("mines"));
    EXPECT_FALSE(run.Saved("lastOnlineTime"));

    std::filesystem::remove(run.SaveFile("mines"));
    std::filesystem::remove(run.SaveFile("ages"));
    run.Background();
    EXPECT_TRUE(run.Saved("mines"));
    EXPECT_TRUE(run.Saved("ages"));
    EXPECT_FALSE(run.Saved("lastOnlineTime"));
    run.Foreground();

    run.Quit();
    EXPECT_EQ(run.ReadSaved<DateTime>("lastOnlineTime"), run.engine().clock().Now());
    EXPECT_FALSE(run.ReadSaved<bool>("isTutorial"));
}

} // namespace
