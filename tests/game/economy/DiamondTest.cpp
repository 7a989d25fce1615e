/*
 * Drives the diamond from locked to bought through the shop's button and through direct calls,
 * with the gold held by BankManager. The first test follows the price, the lock picture and the
 * saved flag through a failed and a successful purchase. The second restarts after buying and
 * checks that one tap pays the open mine and leaves the closed ones at zero.
 */
#include "game/economy/Diamond.h"

#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/progression/BankManager.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// The content's diamond costs 500 gold and taps all six mines; only the first is open.
TEST(DiamondTest, BuyingTakesTheGoldOnceAndNeedsEnoughOfIt) {
    MainSceneRun run;
    run.Get("shop").Show();
    EXPECT_EQ(run.TextOf("priceText"), "500 <sprite=0>");
    EXPECT_FALSE(run.Get("Diamond/Click").button->interactable);

    // One gold short of the price: the tap must leave the gold, the flag and the lock as they
    // were.
    BankManager::instance->gold(499);
    run.Tap("buyButton");
    EXPECT_EQ(BankManager::instance->gold(), 499);
    EXPECT_FALSE(run.store().isDiamondUnlocked());
    EXPECT_TRUE(run.Get("Diamond/diamondLock").activeSelf());

    BankManager::instance->gold(1200);
    EXPECT_TRUE(run.Tap("buyButton").clicked);
    EXPECT_FALSE(run.Get("Diamond/diamondLock").activeSelf());
    // Calling Buy directly bypasses the disabled button, so Buy itself must refuse. 1200 - 500
    // leaves 700; a second charge would leave 200.
    run.Find<Diamond>()->Buy(); // a second purchase, whatever the button says
    EXPECT_EQ(BankManager::instance->gold(), 700);
    EXPECT_TRUE(run.ReadSaved<bool>("isDiamondUnlocked"));
    EXPECT_FALSE(run.Get("buyButton").button->interactable);
    EXPECT_TRUE(run.Get("Diamond/Click").button->interactable);
    EXPECT_EQ(run.Get("Diamond/Click").image->picture, "diamond");
}

TEST(DiamondTest, AfterARestartABoughtDiamondTapsTheOpenListedMines) {
    MainSceneRun run;
    // Exactly the price, so the purchase must accept equality.
    BankManager::instance->gold(500);
    run.Find<Diamond>()->Buy();
    run.Restart();

    EXPECT_EQ(run.Get("Diamond/Click").image->picture, "diamond");
    EXPECT_FALSE(run.Get("Diamond/diamondLock").activeSelf());
    EXPECT_FALSE(run.Get("buyButton").button->interactable);
    const GameController& controller = *GameController::instance;
    // Read before the tap, as the expected product: the diamond must pay the same as one click on
    // the mine itself.
    const GeneralMath tap = controller.mine(0)->clickProduction();
    EXPECT_TRUE(run.Tap("Diamond/Click").clicked);
    EXPECT_EQ(controller.mine(0)->product(), tap);
    for (int i = 1; i < controller.mineLength(); ++i) {
        EXPECT_EQ(controller.mine(i)->product(), GeneralMath()) << "closed mine " << i;
    }
}

} // namespace
