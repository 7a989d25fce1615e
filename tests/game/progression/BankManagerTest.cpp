/*
 * Checks that a new balance reaches the text, the store, the subscribers and, after a restart, the
 * next session.
 */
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

    // Each event adds whether the store already held the new balance, so one comparison proves
    // both the number of events and that storing comes before notifying.
    std::vector<bool> storedWhenNotified;
    const Subscription changed = bank.OnBankChange.Subscribe(
        [&] { storedWhenNotified.push_back(run.store().gold() == bank.gold()); });
    bank.gold(1234);
    EXPECT_EQ(run.TextOf("goldText"), "1234");
    EXPECT_EQ(run.store().gold(), 1234);

    bank.gold(1234); // unchanged: no event
    EXPECT_EQ(storedWhenNotified, std::vector<bool>{true});
    bank.gold(1235);
    run.Background();
    EXPECT_EQ(run.ReadSaved<int>("gold"), 1235);
    run.Foreground();

    run.Restart();
    EXPECT_EQ(BankManager::instance->gold(), 1235);
    EXPECT_EQ(run.TextOf("goldText"), "1235");
}

} // namespace
