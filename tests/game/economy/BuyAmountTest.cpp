/*
 * Checks the buy amount selector at two levels: alone in a bare scene, where a subscription
 * records its events, and in the full main scene, where a tap must reach both the label and a
 * mine's own amount. The second test restarts the scene to show that the choice falls back to 1.
 */
#include "game/economy/BuyAmount.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/View.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// The selector alone: its label and its cycle, nothing of the main scene.
class BuyAmountAloneTest : public ::testing::Test {
  protected:
    Engine engine;
    View label{"buyAmountText"};
    Scene scene{"Selector", engine, engine.scheduler()};
    BuyAmount& selector = scene.Add<BuyAmount>(&label, std::vector<int>{1, 10, 100});
    std::vector<int> events;
    // Declared after events because its callback writes there; members are destroyed in reverse
    // order, so the subscription goes first.
    const Subscription changed =
        selector.OnVariableChange.Subscribe([this](int amount) { events.push_back(amount); });
};

TEST_F(BuyAmountAloneTest, TheSelectorCyclesRaisingOneEventPerStep) {
    EXPECT_EQ(label.text->text, "X1");
    std::vector<std::string> labels;
    // Three clicks are one full turn of {1, 10, 100}, so the last one covers the wrap back to 1.
    for (int i = 0; i < 3; ++i) {
        selector.Click();
        labels.push_back(label.text->text);
    }
    EXPECT_EQ(events, (std::vector<int>{10, 100, 1}));
    EXPECT_EQ(labels, (std::vector<std::string>{"X10", "X100", "X1"}));

    selector.Click();
    label.text->text.clear();
    // The argument is a position in the list, not an amount: position 1 holds 10. The count stays
    // at 4, three clicks from the loop plus the one above.
    selector.Change(1); // already current: no event, the label comes back
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(label.text->text, "X10");
    EXPECT_EQ(selector.active(), 1);
}

TEST(BuyAmountTest, TheTopBarControlStepsItAndTheMinesFollowUntilARestart) {
    MainSceneRun run;
    EXPECT_EQ(run.TextOf("buyAmountText"), "X1");
    EXPECT_TRUE(run.Tap("BuyAmount/Click").clicked);
    EXPECT_EQ(run.TextOf("buyAmountText"), "X10");
    EXPECT_EQ(GameController::instance->mine(0)->buyAmount(), 10);

    run.Restart(); // not saved
    EXPECT_EQ(BuyAmount::instance->buyAmount(), 1);
    EXPECT_EQ(run.TextOf("buyAmountText"), "X1");
}

} // namespace
