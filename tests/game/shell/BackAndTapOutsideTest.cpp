#include "engine/ui/ViewLayout.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/save/Mine.h"
#include "game/shell/UIController.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

bool Shown(MainSceneRun& run, const std::string& path) {
    return run.Get(path).activeInHierarchy();
}

void Escape(MainSceneRun& run) {
    run.RunScript("key escape\nwait 0.5\n");
}

// A finger on a point of the screen, not on a view: beside a panel.
void TapAt(MainSceneRun& run, Vec2 point) {
    run.engine().input().PointerPress(point);
    run.engine().input().PointerRelease(point);
    run.Wait(0.5);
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
