#include "game/progression/BankManager.h"

#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

TEST(BankManagerTest, ChangesShowSaveAndNotifyOnlyWhenTheBalanceMoves) {
    MainSceneRun run;
    BankManager& bank = *BankManager::instance;
    EXPECT_EQ(run.TextOf("goldText"), "0");
    EXPECT_EQ(run.TextOf("goldIcon"), "<sprite=0>");

    std::vector<bool> onDiskWhenNotified;
    bank.OnBankChange.Subscribe(
        [&] { onDiskWhenNotified.push_back(run.ReadSaved<int>("gold") == bank.gold()); });
    bank.gold(1234);
    EXPECT_EQ(run.TextOf("goldText"), "1234");
    EXPECT_EQ(run.store().gold(), 1234);

    const auto written = std::filesystem::last_write_time(run.SaveFile("gold"));
    bank.gold(1234); // unchanged: no event, no write
    EXPECT_EQ(std::filesystem::last_write_time(run.SaveFile("gold")), written);
    EXPECT_EQ(onDiskWhenNotified, std::vector<bool>{true});

    run.Restart();
    EXPECT_EQ(BankManager::instance->gold(), 1234);
    EXPECT_EQ(run.TextOf("goldText"), "1234");
}

} // namespace
