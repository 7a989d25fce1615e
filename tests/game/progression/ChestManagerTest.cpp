/*
 * Plays the shop's chest controls in the main scene: buying and opening, each with a confirmation,
 * and adding chests from code. Saved writes the starting gold and stock, OpenShopAt brings a
 * control within reach, and taps then do the rest. Results are read from the managers, the shown
 * controls and the saved files, so a change that misses one of them is noticed.
 */
#include "game/progression/ChestManager.h"

#include "game/progression/BankManager.h"
#include "game/progression/RewardOpener.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// The hook runs after this function has returned, so it captures the gold and the chests by copy.
MainSceneRun::Setup Saved(int gold, std::vector<int> chests) {
    MainSceneRun::Setup setup;
    setup.prepare = [gold, chests](const std::string& dir) {
        MainSceneRun::WriteSaved(dir, "gold", gold);
        MainSceneRun::WriteSaved(dir, "chestQuantities", chests);
    };
    return setup;
}

// The kind is the position in the content's chest list; at() throws for one that does not exist.
int Price(int kind) {
    return support::GameContent().chests.at(static_cast<std::size_t>(kind)).price;
}

// Opens the shop scrolled so that the control can be pressed.
void OpenShopAt(MainSceneRun& run, const std::string& control) {
    // A failed ASSERT leaves only this helper, not the test, so callers still check their own tap.
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    ScrollView& list = *run.Get("shopList").scrollView();
    // Tries positions from 1 down towards 0 in steps of 0.05 and stops at the first where the
    // control can be pressed.
    for (float at = 1.0f; at >= 0.0f; at -= 0.05f) {
        list.SetVerticalNormalizedPosition(at);
        // The frame lets the list take its new position before the control is checked.
        run.Frames(1);
        if (CheckTap(*run.engine().root(), control).clickable) {
            return;
        }
    }
    FAIL() << control << " cannot be pressed at any scroll position";
}

TEST(ChestManagerTest, BuyingWithExactlyThePriceLeavesNoGoldAndSavesTheStockAtOnce) {
    MainSceneRun run(Saved(Price(1), {0, 0, 0, 0}));
    OpenShopAt(run, "chestContainer/1/buyButton");
    const TapResult buy = run.Tap("chestContainer/1/buyButton");
    ASSERT_TRUE(buy.clicked) << buy.reason;
    // The first tap only brought up the confirmation; this one pays.
    ASSERT_TRUE(run.Tap("chestContainer/1/BuyYes").clicked);
    EXPECT_EQ(BankManager::instance->gold(), 0);
    EXPECT_EQ(run.TextOf("chestContainer/1/quantityText"), "1");
    // The test calls no Commit, so the purchase itself must have written both stock and gold.
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("chestQuantities"), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(run.ReadSaved<int>("gold"), 0);
    // Without the price the confirmation is not offered.
    run.Tap("chestContainer/1/buyButton");
    EXPECT_FALSE(run.Get("chestContainer/1/sureBuy").activeSelf());
}

TEST(ChestManagerTest, BuyYesChecksTheBalanceAgain) {
    MainSceneRun run(Saved(Price(0), {0, 0, 0, 0}));
    OpenShopAt(run, "chestContainer/0/buyButton");
    const TapResult buy = run.Tap("chestContainer/0/buyButton");
    ASSERT_TRUE(buy.clicked) << buy.reason;
    // The gold goes elsewhere while the confirmation is shown.
    BankManager::instance->gold(Price(0) - 1);
    ASSERT_TRUE(run.Tap("chestContainer/0/BuyYes").clicked);
    // One gold short of the price: nothing is taken and no chest is added.
    EXPECT_EQ(BankManager::instance->gold(), Price(0) - 1);
    EXPECT_EQ(ChestManager::instance->chestItems()[0]->quantity(), 0);
    // The refusal also ends the confirmation and brings the buy button back.
    EXPECT_TRUE(run.Get("chestContainer/0/buyButton").activeSelf());
    EXPECT_FALSE(run.Get("chestContainer/0/sureBuy").activeSelf());
}

TEST(ChestManagerTest, OpeningTheLastChestRunsTheOpenerAndThenRefuses) {
    // One chest of kind 2 and no other, so kind 1 serves as the disabled control to compare with.
    MainSceneRun run(Saved(0, {0, 0, 1, 0}));
    OpenShopAt(run, "chestContainer/2/openButton");
    // With none owned, Open is off; it is on for the one chest there is.
    EXPECT_FALSE(run.Get("chestContainer/1/openButton").button->interactable);
    // And it looks it: dimmer than the control that can open.
    EXPECT_LT(run.Get("chestContainer/1/openButton").image->color.r,
              run.Get("chestContainer/2/openButton").image->color.r);
    ASSERT_TRUE(run.Tap("chestContainer/2/openButton").clicked);
    ASSERT_TRUE(run.Tap("chestContainer/2/OpenYes").clicked);
    EXPECT_EQ(RewardOpener::instance->chestRarity(), support::GameContent().chests[2].rarity);
    EXPECT_FALSE(RewardOpener::instance->rewardItems().empty());
    EXPECT_EQ(run.TextOf("chestContainer/2/quantityText"), "0");
    // The used chest is gone from the file as well, without a Commit by the test, so a restart
    // cannot bring it back.
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("chestQuantities")[2], 0);
    EXPECT_FALSE(run.Get("chestContainer/2/openButton").button->interactable);
}

TEST(ChestManagerTest, ChestsAddedByRewardsShowAtOnceAndSurviveARestart) {
    MainSceneRun run;
    // Kind 2, three chests; the count is added to a stock of zero.
    ChestManager::instance->AddChest(2, 3);
    EXPECT_EQ(run.TextOf("chestContainer/2/quantityText"), "3");
    EXPECT_TRUE(run.Get("chestContainer/2/openButton").button->interactable);
    EXPECT_EQ(run.TextOf("chestContainer/1/quantityText"), "0");
    // The action that added them commits.
    run.store().Commit();
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("chestQuantities"), (std::vector<int>{0, 0, 3, 0}));
    // Nothing was sent to the background before this, so the Commit above has to be enough to keep
    // the chests.
    run.Kill();
    run.Restart();
    EXPECT_EQ(run.TextOf("chestContainer/2/quantityText"), "3");
    EXPECT_EQ(ChestManager::instance->chestItems()[2]->quantity(), 3);
}

} // namespace
