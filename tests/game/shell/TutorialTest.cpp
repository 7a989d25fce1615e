/*
 * Plays the tutorial in a running main scene and checks which overlay shows at which step, which
 * presses move it on and how it ends for good. The fixture starts a fresh game and collects the
 * "Step: " lines from the engine's log; tests advance by pressing the real controls or call
 * NextStep to reach a later step quickly. Step and visible overlay mostly agree, but step 8 stays
 * blank until the Cave's popup is closed during that step. Once the tutorial has ended, a restart
 * must not bring it back.
 */
#include "game/shell/Tutorial.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "game/economy/AgeItem.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/shell/PopupManager.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// Looks the instance up on each call, so a test can go on after run.Restart() without holding a
// reference from before it.
Tutorial& Guide() {
    return *Tutorial::instance;
}

// Which overlays show, by step.
std::vector<int> ShownOverlays(MainSceneRun& run) {
    std::vector<int> shown;
    const View& overlays = run.Get("tutorial");
    for (int i = 0; i < overlays.childCount(); ++i) {
        // activeSelf leaves the parents out, so an overlay still counts as shown while an open
        // panel has put the whole tutorial view aside.
        if (overlays.GetChild(i)->activeSelf()) {
            shown.push_back(i);
        }
    }
    return shown;
}

// A press that does not land ends this helper alone; the calling test carries on unless it checks
// for fatal failures.
void TapTimes(MainSceneRun& run, const std::string& path, int times) {
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(run.Tap(path).clicked) << path;
    }
}

// A value of 1 with exponent 7 is 10 to the 9th, which covers the upgrades these tests buy.
void Rich(int mine) {
    GameController::instance->mine(mine)->AddProduct(GeneralMath(1.0, 7));
}

class TutorialTest : public testing::Test {
  protected:
    TutorialTest() {
        log = run.engine().log().messageReceived.Subscribe(
            [this](const std::string& text, const std::string&, LogType) {
                // Searching backwards from position 0 can match only at the very start, so this is
                // a starts-with test.
                if (text.rfind("Step: ", 0) == 0) {
                    steps.push_back(text);
                }
            });
    }

    // Shows the Cave's unlock popup and closes it with its OK button.
    void CloseCavePopup() {
        PopupManager::instance->Open(support::GameContent().ageItemData.at(0));
        // Gives the popup time to appear before its button is pressed; the wait after the press
        // lets it go before the caller looks at the overlays.
        run.Wait(1.0);
        ASSERT_TRUE(run.Tap("PopupManager/okButton").clicked);
        run.Wait(1.0);
    }

    MainSceneRun run;
    std::vector<std::string> steps;
    // Declared last and so destroyed first, while `steps`, which the handler appends to, and the
    // engine behind the log still exist.
    Subscription log;
};

TEST_F(TutorialTest, LeadsANewPlayerThroughItsStepsOnTheRealControlsToItsEnd) {
    ASSERT_TRUE(Guide().isTutorial());
    EXPECT_EQ(ShownOverlays(run), (std::vector<int>{0}));
    ASSERT_TRUE(run.Tap("tutorial/0/NextStep").clicked);
    EXPECT_EQ(steps, (std::vector<std::string>{"Step: 0", "Step: 1"}));
    EXPECT_EQ(ShownOverlays(run), (std::vector<int>{1}));
    ASSERT_TRUE(run.Tap("tutorial/1/NextStep").clicked);
    EXPECT_EQ(Guide().step(), 2);

    // Six taps change nothing; the seventh moves on and starts the count again.
    TapTimes(run, "mineContainer/0/Click", 6);
    EXPECT_EQ(Guide().step(), 2);
    EXPECT_EQ(Guide().test(), 6);
    TapTimes(run, "mineContainer/0/Click", 1);
    EXPECT_EQ(Guide().step(), 3);
    EXPECT_EQ(Guide().test(), 0);
    EXPECT_EQ(ShownOverlays(run), (std::vector<int>{3}));

    // The tap upgrade counts once it is bought, not when pressed without the price.
    run.Tap("mineContainer/0/clickUpgradeButton");
    EXPECT_EQ(Guide().step(), 3);
    Rich(0);
    run.Wait(0.1);
    ASSERT_TRUE(run.Tap("mineContainer/0/clickUpgradeButton").clicked);
    EXPECT_EQ(Guide().step(), 4);
    // Step 4 counts taps just as step 2 did. Seven are needed again because the count went back to
    // 0 when step 2 was left.
    TapTimes(run, "mineContainer/0/Click", 7);
    EXPECT_EQ(Guide().step(), 5);
    ASSERT_TRUE(run.Tap("mineContainer/0/autoUpgradeButton").clicked);
    EXPECT_EQ(Guide().step(), 6);
    ASSERT_TRUE(run.Tap("tutorial/6/NextStep").clicked);
    ASSERT_TRUE(run.Tap("tutorial/7/NextStep").clicked);
    // Leaving step 7 shows nothing: step 8 waits for the Cave.
    EXPECT_EQ(Guide().step(), 8);
    EXPECT_TRUE(ShownOverlays(run).empty());

    // The ages button before the Cave's overlay is only the ages button.
    ASSERT_TRUE(run.Tap("BuyAmount/Click").clicked);
    // The amount is moved off 0 first, since otherwise a reset could not be seen. The ages button
    // must leave it alone while step 8 is blank and set it to 0 once the overlay is up.
    const int amount = BuyAmount::instance->active();
    ASSERT_NE(amount, 0);
    ASSERT_TRUE(run.Tap("MenuButtonClick1").clicked);
    EXPECT_EQ(Guide().step(), 8);
    EXPECT_EQ(BuyAmount::instance->active(), amount);
    run.Wait(0.5);
    // Returns from the ages screen so that the same button can be pressed again, this time under
    // the overlay.
    ASSERT_TRUE(run.Tap("MenuButtonClick0").clicked);
    run.Wait(0.5);

    ASSERT_NO_FATAL_FAILURE(CloseCavePopup());
    EXPECT_EQ(ShownOverlays(run), (std::vector<int>{8}));
    ASSERT_TRUE(run.Tap("MenuButtonClick1").clicked);
    EXPECT_EQ(Guide().step(), 9);
    EXPECT_EQ(BuyAmount::instance->active(), 0);
    EXPECT_EQ(ShownOverlays(run), (std::vector<int>{9}));

    // The Cave open and paid for: the second upgrade ends the tutorial.
    GameController& controller = *GameController::instance;
    controller.UnlockMine(1, false);
    controller.UnlockAge(0, false);
    Rich(0);
    Rich(1);
    run.Wait(0.6);
    const std::string cave = "ageContents/0/0/upgradeButton";
    run.ScrollIntoView(cave);
    const TapResult first = run.Tap(cave);
    ASSERT_TRUE(first.clicked) << first.reason;
    EXPECT_TRUE(Guide().isTutorial());
    ASSERT_TRUE(run.Tap(cave).clicked);
    EXPECT_FALSE(Guide().isTutorial());
    EXPECT_TRUE(ShownOverlays(run).empty());
    EXPECT_FALSE(run.ReadSaved<bool>("isTutorial"));

    // Over for good: no handler shows an overlay or changes the buy amount.
    ASSERT_TRUE(run.Tap("BuyAmount/Click").clicked);
    const int after = BuyAmount::instance->active();
    // The handlers are called directly because no overlay is left to press. Each has to do nothing
    // once the tutorial is over, whatever step it stopped at.
    Guide().Tuto8Click();
    Guide().Tuto9Click();
    Guide().NextStep();
    EXPECT_TRUE(ShownOverlays(run).empty());
    EXPECT_EQ(BuyAmount::instance->active(), after);
    run.Restart();
    EXPECT_FALSE(Guide().isTutorial());
    EXPECT_TRUE(ShownOverlays(run).empty());
}

TEST_F(TutorialTest, TheCavePopupClosedBeforeStepEightShowsNothingThen) {
    ASSERT_NO_FATAL_FAILURE(CloseCavePopup());
    EXPECT_EQ(ShownOverlays(run), (std::vector<int>{0}));
    // Eight calls lead from step 0 to step 8. The popup was closed back at step 0 and that is not
    // remembered, so step 8 still has to wait for a closing of its own.
    for (int step = 0; step < 8; ++step) {
        Guide().NextStep();
    }
    EXPECT_EQ(Guide().step(), 8);
    EXPECT_TRUE(ShownOverlays(run).empty());
}

TEST_F(TutorialTest, EachOverlayLeavesItsControlPressableAndDimsTheRest) {
    Guide().NextStep();
    Guide().NextStep();
    // Lets the overlay be placed around its control before the rectangles are read.
    run.Frames(1);
    // Step 2 points at the quarry's tap control: the dim lies around it, not over it.
    const Rect control = ScreenRect(run.Get("mineContainer/0/Click"));
    const Rect above = ScreenRect(run.Get("tutorial/2/dimTop"));
    const Rect frame = ScreenRect(run.Get("tutorial/2/frame"));
    // Screen y grows downwards, so the lower edge of the top dim may touch the control's upper
    // edge but not pass it. The frame has to span the control's full width.
    EXPECT_LE(above.y + above.height, control.y);
    EXPECT_LE(frame.x, control.x);
    EXPECT_GE(frame.x + frame.width, control.x + control.width);
    EXPECT_TRUE(run.Tap("mineContainer/0/Click").clicked);
    // A panel over the screens puts the tutorial aside until it closes.
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_FALSE(run.Get("tutorial").activeSelf());
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_TRUE(run.Get("tutorial").activeSelf());
}

TEST_F(TutorialTest, AStepsTargetIsScrolledIntoViewBeforeItIsFramed) {
    // Seven calls lead from step 0 to step 7.
    for (int step = 0; step < 7; ++step) {
        Guide().NextStep();
    }
    ASSERT_EQ(ShownOverlays(run), (std::vector<int>{7}));
    run.Wait(1.0); // the list glides
    // The clay pit: below the fold of a fresh game's list, behind the offers row.
    const View& pit = run.Get("mineContainer/3");
    const Rect row = ScreenRect(pit);
    const Rect frame = ScreenRect(run.Get("tutorial/7/frame"));
    EXPECT_LE(frame.x, row.x);
    EXPECT_LE(frame.y, row.y);
    EXPECT_GE(frame.y + frame.height, row.y + row.height);
    // A frame could surround a row that is scrolled out of sight, so the row's centre must also
    // lie inside the list's visible area.
    const Rect list = ScreenRect(*ScrollView::Of(run.Get("mineContainer"))->viewport());
    EXPECT_TRUE(list.Contains(row.Center()));
    EXPECT_TRUE(run.Get("tutorial/7/frame").activeInHierarchy());
}

TEST_F(TutorialTest, ABuyStepSaysToKeepTappingUntilThePriceTurnsGreen) {
    Guide().NextStep();
    Guide().NextStep();
    TapTimes(run, "mineContainer/0/Click", 7);
    ASSERT_EQ(Guide().step(), 3);
    run.Frames(1);
    // A lambda, so that the label is looked up anew at each use, before and after the taps that
    // change it.
    const auto price = [this] { return run.Get("tutorial/3/bubble/price/amount").text; };
    EXPECT_TRUE(run.Get("tutorial/3/bubble/waitText").activeSelf());
    EXPECT_FALSE(run.Get("tutorial/3/bubble/text").activeSelf());
    EXPECT_EQ(price()->color, AgeItem::UnaffordableColor);
    // The price reads "owned / needed" and must match the quarry's own two labels, so both places
    // have to format the numbers alike.
    EXPECT_EQ(price()->text, run.TextOf("mineContainer/0/amount") + " / " +
                                 run.TextOf("mineContainer/0/clickUpgradeButton/clickCost"));
    // Tapping on until the stone is there: the sentence asks for the purchase, in green.
    for (int i = 0; i < 100 && !run.Get("tutorial/3/bubble/text").activeSelf(); ++i) {
        TapTimes(run, "mineContainer/0/Click", 1);
    }
    // The loop gives up after 100 taps, so a sentence that never changes fails here instead of
    // hanging the test.
    EXPECT_FALSE(run.Get("tutorial/3/bubble/waitText").activeSelf());
    EXPECT_EQ(price()->color, AgeItem::AffordableColor);
    ASSERT_TRUE(run.Tap("mineContainer/0/clickUpgradeButton").clicked);
    EXPECT_EQ(Guide().step(), 4);
}

TEST_F(TutorialTest, TheSkipControlEndsItForGood) {
    Guide().NextStep();
    Guide().NextStep();
    ASSERT_TRUE(run.Tap("tutorial/2/bubble/Skip").clicked);
    EXPECT_FALSE(Guide().isTutorial());
    EXPECT_TRUE(ShownOverlays(run).empty());
    EXPECT_FALSE(run.ReadSaved<bool>("isTutorial"));
    // The counted control is only the quarry's again.
    TapTimes(run, "mineContainer/0/Click", 7);
    // At step 2 seven taps would have opened overlay 3, so an empty list shows that the taps are
    // no longer counted.
    EXPECT_TRUE(ShownOverlays(run).empty());
    run.Restart();
    EXPECT_FALSE(Guide().isTutorial());
    EXPECT_TRUE(ShownOverlays(run).empty());
}

TEST_F(TutorialTest, QuittingEndsAnUnfinishedTutorialForGood) {
    Guide().NextStep();
    // A restart quits and loads again. The tutorial was left at step 1, yet it must come back
    // finished rather than resume there.
    run.Restart();
    EXPECT_FALSE(Guide().isTutorial());
    EXPECT_TRUE(ShownOverlays(run).empty());
}

TEST(TutorialSavedStepTest, AStepPastTheOverlaysIsBroughtIntoRangeAtLoad) {
    MainSceneRun::Setup setup;
    setup.prepare = [](const std::string& dir) {
        MainSceneRun::WriteSaved(dir, "gold", 1);
        MainSceneRun::WriteSaved(dir, "isTutorial", true);
        MainSceneRun::WriteSaved(dir, "tutorialStep", 40);
    };
    MainSceneRun run(setup);
    // Highest valid overlay index: with ten overlays, for example, the saved 40 would be brought
    // down to 9.
    const int last = static_cast<int>(support::GameContent().tutorial.size()) - 1;
    EXPECT_EQ(run.store().tutorialStep(), last);
    // It used to abort here, indexing an overlay that is not there.
    ASSERT_TRUE(run.Tap("tutorial/0/NextStep").clicked);
    // Overlay 0 is the one on screen after loading, but the step is already the last, so one press
    // goes past the end and finishes the tutorial.
    EXPECT_FALSE(Guide().isTutorial());
}

} // namespace
