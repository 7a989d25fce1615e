/*
 * Checks the navigation of the main scene: a strip two screens wide that slides sideways when a
 * menu button is pressed, and the shop and missions panels that open over it. A menu button both
 * closes an open panel and moves the strip, and opening one panel closes another. Slides take
 * time, so positions are read after a wait.
 */
#include "game/shell/UIController.h"

#include "engine/ui/View.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

// 0 shows the first screen and -1080 the second, since the strip moves left to bring the next
// screen in.
float StripX(const support::MainSceneRun& run) {
    return run.Get("middle").rect.anchoredPosition.x;
}

} // namespace

TEST(UIControllerTest, StripIsTwoScreensWideAnchoredAtItsLeftEdge) {
    support::MainSceneRun run;
    const View& middle = run.Get("middle");
    EXPECT_EQ(UIController::instance->screenWidth(), 1080.0f);
    EXPECT_EQ(middle.rect.sizeDelta.x, 2160.0f);
    EXPECT_EQ(middle.rect.anchorMin.x, 0.0f);
    EXPECT_EQ(middle.rect.anchorMax.y, 0.5f);
    EXPECT_EQ(StripX(run), 0.0f);
}

TEST(UIControllerTest, MenuSlidesTheStripOneScreenPerStepInAQuarterSecond) {
    support::MainSceneRun run;
    ASSERT_TRUE(run.Tap("MenuButtonClick1").clicked);
    // Caught part of the way, then read again 0.3 seconds after the tap, just past the quarter
    // second a slide takes.
    run.Wait(0.1);
    EXPECT_LT(StripX(run), 0.0f);
    EXPECT_GT(StripX(run), -1080.0f);
    run.Wait(0.2);
    EXPECT_FLOAT_EQ(StripX(run), -1080.0f);
    EXPECT_EQ(UIController::instance->currentPosition(), 1);

    ASSERT_TRUE(run.Tap("MenuButtonClick0").clicked);
    run.Wait(0.3);
    EXPECT_FLOAT_EQ(StripX(run), 0.0f);
}

TEST(UIControllerTest, SlideTargetsFromWhereTheStripIsAtTheTap) {
    support::MainSceneRun run;
    ASSERT_TRUE(run.Tap("MenuButtonClick1").clicked);
    run.Wait(0.1);
    const float midway = StripX(run);
    // Back before the first slide ends: one screen to the right of where the strip is now.
    UIController::instance->MenuButtonClick(0);
    run.Wait(0.5);
    EXPECT_FLOAT_EQ(StripX(run), midway + 1080.0f);
}

TEST(UIControllerTest, ShopToggleOpensThenClosesAndTheMenuClosesIt) {
    support::MainSceneRun run;
    const View& shop = run.Get("shop");
    EXPECT_FALSE(shop.activeSelf());
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_TRUE(UIController::instance->isShopActive());
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_FALSE(shop.activeSelf());

    // The button of the screen already shown closes the panel and leaves the strip.
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    // Screen 0 is already shown, so the distance to slide is zero screens and only the panel
    // changes.
    ASSERT_TRUE(run.Tap("MenuButtonClick0").clicked);
    run.Wait(0.3);
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_EQ(StripX(run), 0.0f);
    EXPECT_EQ(UIController::instance->currentPosition(), 0);
}

TEST(UIControllerTest, ShopOpensScrolledToItsTop) {
    support::MainSceneRun run;
    View& shop = run.Get("shop");
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    ScrollView* scroll = UIController::instance->shopList();
    if (scroll == nullptr) {
        GTEST_SKIP() << "the shop has no list yet";
    }
    // 0 is the bottom of the list and 1 the top. Moving it away from the top first makes the last
    // check depend on the reset done on opening.
    scroll->SetVerticalNormalizedPosition(0.0f);
    UIController::instance->Back();
    EXPECT_FALSE(shop.activeSelf());
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST(UIControllerTest, TheMissionsControlClosesTheOpenPanelAndOpensTheMissions) {
    support::MainSceneRun run;
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    ASSERT_TRUE(run.Tap("OpenMissions").clicked);
    EXPECT_FALSE(UIController::instance->isShopActive());
    EXPECT_TRUE(UIController::instance->isMissionsActive());
    EXPECT_TRUE(run.Get("missions").activeSelf());
    // The same control is a toggle: with the missions already open, a second press closes them.
    ASSERT_TRUE(run.Tap("OpenMissions").clicked);
    EXPECT_FALSE(run.Get("missions").activeSelf());
}
