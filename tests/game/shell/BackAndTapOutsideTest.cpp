#include "engine/ui/ViewLayout.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/save/Mine.h"
#include "game/shell/AdManager.h"
#include "game/shell/UIController.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

bool Shown(MainSceneRun& run, const std::string& path) {
    return run.Get(path).activeInHierarchy();
}

void Escape(MainSceneRun& run) {
    run.RunScript("key escape\nwait 1\n");
}

// A finger on a point of the screen, not on a view: beside a panel.
void TapAt(MainSceneRun& run, Vec2 point) {
    run.engine().input().PointerPress(point);
    run.engine().input().PointerRelease(point);
    run.Wait(1.0);
}

TEST(BackAndTapOutsideTest, EscapeClosesTheTopPanelThenTheOneUnderIt) {
    MainSceneRun run;
    run.Tap("ToggleShop");
    run.Tap("OpenSettings");
    run.Tap("settings/Language/Open");
    ASSERT_TRUE(Shown(run, "languagePanel"));
    Escape(run);
    EXPECT_FALSE(Shown(run, "languagePanel"));
    EXPECT_TRUE(Shown(run, "settings"));
    Escape(run);
    EXPECT_FALSE(Shown(run, "settings"));
    EXPECT_TRUE(UIController::instance->isShopActive());
    Escape(run);
    EXPECT_FALSE(UIController::instance->isShopActive());
    EXPECT_FALSE(Shown(run, "shop"));
    Escape(run); // nothing open: nothing happens
    EXPECT_EQ(UIController::instance->currentPosition(), 0);
}

TEST(BackAndTapOutsideTest, ATapBesideAPanelClosesItAndPressesNothingUnderIt) {
    MainSceneRun run;
    run.Tap("OpenSettings");
    ASSERT_TRUE(Shown(run, "settings"));
    TapAt(run, {540, 960}); // on the frame, between its controls
    EXPECT_TRUE(Shown(run, "settings"));
    const GeneralMath before = run.store().mines[0].product;
    // Over the first mine's tap button, under the dimmer, above the frame.
    const Rect click = ScreenRect(run.Get("mineContainer/0/Click"));
    ASSERT_LT(click.y + 10.0f, ScreenRect(run.Get("settings/frame")).y);
    TapAt(run, {click.Center().x, click.y + 10.0f});
    EXPECT_FALSE(Shown(run, "settings"));
    EXPECT_EQ(run.store().mines[0].product, before);

    // The shop has no backdrop: the menu bar beside its buttons is outside it.
    run.Tap("ToggleShop");
    TapAt(run, {540, 1910});
    EXPECT_FALSE(UIController::instance->isShopActive());
}

// A game past the start: the first age open, a chest and a wheel ticket owned, gold to spare.
MainSceneRun::Setup MidGame() {
    MainSceneRun::Setup setup;
    setup.prepare = [](const std::string& dir) {
        MainSceneRun::WriteSaved(dir, "gold", 1000);
        MainSceneRun::WriteSaved(dir, "isTutorial", false);
        MainSceneRun::WriteSaved(dir, "ticket", 1);
        MainSceneRun::WriteSaved(dir, "chestQuantities", std::vector<int>{1, 0, 0, 0});
        MainSceneRun::WriteSaved(dir, "lastActiveMine", 3);
        MainSceneRun::WriteSaved(dir, "lastActiveAge", 0);
        MainSceneRun::WriteSaved(dir, "lastActiveAgeItem", 0);
    };
    return setup;
}

void Press(MainSceneRun& run, const std::string& path) {
    run.ScrollIntoView(path);
    const TapResult tap = run.Tap(path);
    ASSERT_TRUE(tap.clicked) << path << ": " << tap.reason;
    run.Wait(0.6);
}

// Each layer the game opens closes by Escape and by a tap beside it, alone, leaving what is
// under it as it was.
TEST(BackAndTapOutsideTest, EveryPanelPopupAndCardClosesByEscapeAndByATapBeside) {
    struct Layer {
        const char* name;
        std::vector<std::string> open; // presses that open it
        std::string layer;             // shown while it is open
        std::string under;             // still shown once it is closed ("" for none)
        Vec2 beside;                   // a point beside it on no button
    };
    const Layer layers[] = {
        {"missions", {"OpenMissions"}, "missions", "", {540, 1910}},
        {"an offer", {"offers/0"}, "OfferManager/popUp", "", {540, 200}},
        {"an item's card",
         {"MenuButtonClick1", "ageContents/0/0/info"},
         "itemInfo",
         "agesScreen",
         {540, 200}},
        {"a chest's question",
         {"ToggleShop", "chestContainer/0/openButton"},
         "chestContainer/0/sureOpen",
         "shop",
         {540, 1910}},
        {"the wheel", {"ToggleWheel"}, "wheel", "", {540, 1910}},
    };
    for (const Layer& layer : layers) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(layer.name) + (escape ? " by Escape" : " by a tap beside"));
            MainSceneRun run(MidGame());
            for (const std::string& path : layer.open) {
                ASSERT_NO_FATAL_FAILURE(Press(run, path));
            }
            ASSERT_TRUE(Shown(run, layer.layer));
            if (escape) {
                Escape(run);
            } else {
                TapAt(run, layer.beside);
            }
            EXPECT_FALSE(Shown(run, layer.layer));
            if (!layer.under.empty()) {
                EXPECT_TRUE(Shown(run, layer.under));
            }
        }
    }
}

TEST(BackAndTapOutsideTest, UnderAChestsPrizesEscapeWaitsForThemThenCollectsAndLeavesTheShop) {
    MainSceneRun run(MidGame());
    ASSERT_NO_FATAL_FAILURE(Press(run, "ToggleShop"));
    ASSERT_NO_FATAL_FAILURE(Press(run, "chestContainer/0/openButton"));
    const TapResult yes = run.Tap("chestContainer/0/OpenYes");
    ASSERT_TRUE(yes.clicked) << yes.reason;
    run.Frames(2);
    Escape(run); // the prizes still popping in
    EXPECT_TRUE(Shown(run, "RewardOpener"));
    EXPECT_TRUE(Shown(run, "shop"));
    for (int i = 0; i < 100 && !Shown(run, "RewardOpener/collect"); ++i) {
        run.Wait(0.1);
    }
    ASSERT_TRUE(Shown(run, "RewardOpener/collect")) << "the prizes never finished popping in";
    Escape(run);
    EXPECT_FALSE(Shown(run, "RewardOpener"));
    EXPECT_TRUE(Shown(run, "shop"));
    Escape(run);
    EXPECT_FALSE(Shown(run, "shop"));
}

TEST(BackAndTapOutsideTest, ATurningWheelLandsWhereItIsAndItsPrizeShowsOverTheWheel) {
    MainSceneRun run(MidGame());
    ASSERT_NO_FATAL_FAILURE(Press(run, "ToggleWheel"));
    ASSERT_TRUE(run.Tap("TurnWheel").clicked);
    run.Wait(0.5);
    Escape(run);
    TapAt(run, {540, 1910});                                  // beside it, on the menu's bar
    TapAt(run, ScreenRect(run.Get("ToggleShop")).Center());   // another panel's button
    TapAt(run, ScreenRect(run.Get("OpenMissions")).Center()); // the top bar over it
    EXPECT_TRUE(Shown(run, "wheel"));
    EXPECT_FALSE(Shown(run, "shop"));
    EXPECT_FALSE(Shown(run, "missions"));
    for (int i = 0; i < 100 && !Shown(run, "RewardOpener"); ++i) {
        run.Wait(0.1);
    }
    ASSERT_TRUE(Shown(run, "RewardOpener")) << "the wheel never showed its prize";
    EXPECT_TRUE(Shown(run, "wheel"));
    for (int i = 0; i < 100 && !Shown(run, "RewardOpener/collect"); ++i) {
        run.Wait(0.1);
    }
    Escape(run);
    EXPECT_FALSE(Shown(run, "RewardOpener"));
    EXPECT_TRUE(Shown(run, "wheel"));
    Escape(run);
    EXPECT_FALSE(Shown(run, "wheel"));
}

TEST(BackAndTapOutsideTest, EscapeDuringAnAdvertLeavesThePopupUnderIt) {
    MainSceneRun run(MidGame());
    ASSERT_NO_FATAL_FAILURE(Press(run, "offers/0"));
    for (int i = 0; i < 40 && !(AdManager::instance->IsRewardedLoaded() &&
                                run.Get("watchAdButton").button->interactable);
         ++i) {
        run.Wait(0.25);
    }
    ASSERT_TRUE(run.Tap("watchAdButton").clicked);
    run.Wait(0.5);
    ASSERT_TRUE(Shown(run, "Advert"));
    Escape(run); // too early to skip: nothing closes
    EXPECT_TRUE(Shown(run, "Advert"));
    EXPECT_TRUE(Shown(run, "OfferManager/popUp"));
    run.Wait(5.0);
    Escape(run); // over: Back closes the advert alone
    EXPECT_TRUE(run.engine().ads().showing().empty());
    EXPECT_TRUE(Shown(run, "OfferManager/popUp"));
}

TEST(BackAndTapOutsideTest, TheOfflinePopupKeepsItsChoiceFromAStrayTapAndBackCollectsOnce) {
    MainSceneRun run;
    run.store().mines[0].autoLevel = 3;
    run.Restart(600.0);
    ASSERT_TRUE(Shown(run, "PopupManager/offlinePopUp"));
    run.Wait(1.0); // the popup's appearance
    const GeneralMath before = GameController::instance->mine(0)->product();
    TapAt(run, {540, 60});
    EXPECT_TRUE(Shown(run, "PopupManager/offlinePopUp"));
    Escape(run);
    Escape(run);
    EXPECT_FALSE(Shown(run, "PopupManager/offlinePopUp"));
    const GeneralMath earned = GameController::instance->mine(0)->product() - before;
    const GeneralMath perSecond = GameController::instance->mine(0)->autoProduction();
    EXPECT_GE(earned, perSecond * 600.0);
    EXPECT_LE(earned, perSecond * 604.0);
}

} // namespace
