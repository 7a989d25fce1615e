#include "game/economy/BuyAmount.h"

#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

TEST(BuyAmountTest, TheSelectorCyclesRaisingOneEventPerStep) {
    MainSceneRun run;
    BuyAmount& selector = *BuyAmount::instance;
    std::vector<int> events;
    const Subscription changed =
        selector.OnVariableChange.Subscribe([&](int amount) { events.push_back(amount); });
    EXPECT_EQ(run.TextOf("buyAmountText"), "X1");

    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(run.Tap("BuyAmount/Click").clicked);
        labels.push_back(run.TextOf("buyAmountText"));
    }
    EXPECT_EQ(events, (std::vector<int>{10, 100, 1}));
    EXPECT_EQ(labels, (std::vector<std::string>{"X10", "X100", "X1"}));

    run.Tap("BuyAmount/Click");
    EXPECT_EQ(GameController::instance->mine(0)->buyAmount(), 10); // the mines follow

    run.Get("buyAmountText").text->text.clear();
    selector.Change(1); // already current: no event, the label comes back
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(run.TextOf("buyAmountText"), "X10");

    run.Restart();
    EXPECT_EQ(BuyAmount::instance->buyAmount(), 1);
    EXPECT_EQ(run.TextOf("buyAmountText"), "X1");
}

} // namespace
