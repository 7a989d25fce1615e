/*
 * Exercises the popups of the main scene: the report of earnings made while the game was closed,
 * the unlock popup and the reincarnation popup. OfflineTest buys an automatic level and restarts
 * with a simulated absence, after which the popup opens during the start if its conditions hold.
 * UnlockPopupTest opens popups directly on the manager. Popups scale in and out over time, so the
 * tests wait 0.6 seconds before relying on a control being pressable or a popup being hidden.
 */
#include "game/shell/PopupManager.h"

#include "game/core/Utilities.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/shell/Language.h"
#include "support/Adverts.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::GameContent;
using support::MainSceneRun;

constexpr double Day = 24 * 3600.0;

// A first run whose first mine has bought one automatic level, then a start after `away`.
class OfflineTest : public ::testing::Test {
  protected:
    MainSceneRun run;

    // Buys the level before restarting, since the start after the absence looks at the automatic
    // level the first mine already has. The product added first pays for the upgrade.
    void AwayWithAnAutoMine(double away) {
        MineItem& mine = *GameController::instance->mine(0);
        mine.AddProduct(GeneralMath(1.0, 6));
        EXPECT_TRUE(run.Tap("mineContainer/0/autoUpgradeButton").clicked);
        EXPECT_EQ(mine.autoLevel(), 1);
        run.Restart(away);
    }
    // Looks the mine up again on each call, because a reference taken before a Restart belongs to
    // the scene that was running then.
    MineItem& Mine0() { return *GameController::instance->mine(0); }
    bool Shown(const std::string& path) { return run.Get(path).activeInHierarchy(); }
};

TEST_F(OfflineTest, TheTimeAwayMustReachTenSecondsWithAnAutomaticFirstMine) {
    AwayWithAnAutoMine(9.9);
    EXPECT_EQ(PopupManager::instance->offlineMines(), std::vector<int>{0}); // reported...
    EXPECT_FALSE(Shown("offlinePopUp"));                                    // ...but not shown
    const GeneralMath product = Mine0().product();
    // One second lets automatic production add a little, but less than the earnings for 9.9
    // seconds, so staying below that sum shows no payment was made.
    run.Wait(1.0);
    EXPECT_TRUE(Mine0().product() < product + Mine0().offlineEarnings()); // never paid

    // Exactly ten seconds is enough: the limit is inclusive.
    run.Restart(10.0);
    EXPECT_TRUE(Shown("offlinePopUp"));
    EXPECT_TRUE(Shown("PopupManager/panel"));
}

TEST_F(OfflineTest, WithoutAnAutomaticFirstMineNothingOpens) {
    // A whole day is far past the ten-second limit, so the missing automatic level alone keeps the
    // popup closed.
    run.Restart(Day);
    EXPECT_FALSE(Shown("offlinePopUp"));
    EXPECT_TRUE(PopupManager::instance->offlineMines().empty());
}

TEST_F(OfflineTest, TheTimeTextShowsWholeDaysInThePlayersLanguage) {
    AwayWithAnAutoMine(Day + 2 * 3600 + 3 * 60 + 4);
    EXPECT_EQ(run.TextOf("offlineTimeText"), "1d 02:03:04");
    EXPECT_EQ(run.Get("itemContainer").childCount(), 1);
    EXPECT_EQ(run.TextOf("itemContainer/0/amount"),
              Utilities::Abbreviate(Mine0().offlineEarnings()));

    struct Case {
        double away;
        int language;
        const char* expected;
    };
    // Under a day the day part is left out, so 86399 seconds give 23:59:59 and one more gives 1d
    // 00:00:00. Days are not turned into months, and the fraction of a second is dropped, not
    // rounded: 27.6 shows as 27.
    const Case cases[] = {
        {Day - 1, 0, "23:59:59"},
        {Day, 0, "1d 00:00:00"},
        {639 * Day + 4 * 3600 + 58 * 60 + 27.6, 0, "639d 04:58:27"}, // 21 months
        {Day + 2 * 3600 + 3 * 60 + 4, 2, "1T 02:03:04"},             // German: Tag
        {3 * Day + 5, 3, "3j 00:00:05"},                             // French: jour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Stored before the restart, because the text is read right after the start, with no
        // language switch in between. The automatic level bought above is saved too, so the popup
        // opens again in each case.
        run.store().selectedLanguage(c.language);
        run.Restart(c.away);
        EXPECT_EQ(run.TextOf("offlineTimeText"), c.expected);
    }
}

TEST_F(OfflineTest, CollectPaysOnceAndHidesThePopup) {
    AwayWithAnAutoMine(3600);
    const GeneralMath before = Mine0().product();
    const GeneralMath earnings = Mine0().offlineEarnings();
    run.Wait(0.6); // scaled in
    EXPECT_TRUE(run.Tap("TakeOffline").clicked);
    // The press is still accepted here, so it is the handler, not a disabled button, that must
    // refuse a second payment.
    EXPECT_TRUE(run.Tap("TakeOffline").clicked); // still scaling out: pays nothing more
    // An exact comparison, which works because no automatic production lands in the 0.6 seconds
    // since the product was read.
    EXPECT_EQ(Mine0().product(), before + earnings);
    run.Wait(0.6);
    EXPECT_FALSE(Shown("offlinePopUp"));
    EXPECT_FALSE(Shown("PopupManager/panel"));
}

TEST_F(OfflineTest, DoublePaysTwiceTheEarningsOnlyAfterAWatchedAdvert) {
    AwayWithAnAutoMine(3600);
    const GeneralMath earnings = Mine0().offlineEarnings();
    EXPECT_FALSE(run.Tap("DoubleOffline").clicked); // not while appearing
    run.Wait(0.6);
    EXPECT_TRUE(run.Get("DoubleOffline").button->interactable);

    // Skipped: nothing is paid and both choices stay.
    GeneralMath before;
    // The product is read by the callback, inside WatchAdvert, so that what the mine makes before
    // that moment is not mistaken for a payment.
    support::WatchAdvert(run, "DoubleOffline", false, [&] { before = Mine0().product(); });
    EXPECT_TRUE(Mine0().product() < before + earnings);
    EXPECT_TRUE(Shown("offlinePopUp"));

    support::WatchAdvert(run, "DoubleOffline", true, [&] { before = Mine0().product(); });
    // Give or take the automatic second that may tick meanwhile.
    EXPECT_FALSE(Mine0().product() < before + earnings * 2.0);
    // The lower bound rules out a single payment; this upper one leaves room for less than two
    // seconds of automatic production.
    EXPECT_TRUE(Mine0().product() < before + earnings * 2.0 + Mine0().autoProduction() * 2.0);
    run.Wait(0.6);
    EXPECT_FALSE(Shown("offlinePopUp"));
}

TEST_F(OfflineTest, WithoutAnAdvertTheDoubleControlWaitsWithItsSpinner) {
    AwayWithAnAutoMine(3600);
    run.engine().ads().SetFill(false);
    run.Wait(3.0); // scaled in, and past the first advert's load
    const GeneralMath before = Mine0().product();
    // The control can still be pressed without an advert to show; the press is what brings up the
    // spinner and disables it.
    ASSERT_TRUE(run.Tap("DoubleOffline").clicked);
    run.Wait(1.0);
    EXPECT_TRUE(run.Get("DoubleOffline/loading").activeSelf());
    EXPECT_FALSE(run.Get("DoubleOffline").button->interactable);
    EXPECT_TRUE(Shown("offlinePopUp")); // nothing paid: paying closes it
    // The collect control still pays once.
    ASSERT_TRUE(run.Tap("TakeOffline").clicked);
    // At least, not exactly: more than a second has passed since the product was read, so
    // automatic production may have been added as well.
    EXPECT_FALSE(Mine0().product() < before + Mine0().offlineEarnings());
}

TEST_F(OfflineTest, MineRowsAndAgeItemRowsAreKeptApartInTheOrderReported) {
    AwayWithAnAutoMine(3600);
    PopupManager& popups = *PopupManager::instance;
    const Content& content = GameContent();
    // The start has already added row 0 for the first mine. This age item becomes row 1 and the
    // mine below row 2, so the container follows the order of the calls while mines and age items
    // go to separate lists. A mine reported twice gets two rows; they are not merged.
    popups.AddOfflineData(content.ageItemData[1], GeneralMath(2.5, 3));
    popups.AddOfflineData(content.mines[0], GeneralMath(0.0, 0)); // zero still gets a row
    EXPECT_EQ(popups.offlineMines(), (std::vector<int>{0, 0}));
    EXPECT_EQ(popups.offlineAges(), std::vector<int>{content.ageItemData[1].age});
    EXPECT_EQ(popups.offlineAgeItem(), std::vector<int>{content.ageItemData[1].index});
    EXPECT_EQ(run.TextOf("itemContainer/1/amount"), Utilities::Abbreviate(GeneralMath(2.5, 3)));
    EXPECT_EQ(run.Get("itemContainer/1/icon").image->picture, content.ageItemData[1].icon);
    EXPECT_EQ(run.Get("itemContainer").childCount(), 3);
}

class UnlockPopupTest : public ::testing::Test {
  protected:
    // Declared before popups, because members are initialised in this order and the instance is
    // read from the scene that run starts.
    MainSceneRun run;
    PopupManager& popups = *PopupManager::instance;
};

TEST_F(UnlockPopupTest, OkIsPressableOnlyOnceThePopupHasScaledIn) {
    // The language number is the index into topText and mainText, so the popup must show entry 2
    // of each.
    Language::instance->SetLanguage(2);
    const MineData& quarry = GameContent().mines[0];
    popups.Open(quarry);
    EXPECT_EQ(run.TextOf("popUp/header"), quarry.topText[2]);
    EXPECT_EQ(run.TextOf("popUp/mainText"), quarry.mainText[2]);
    EXPECT_EQ(run.Get("popUp/icon").image->picture, quarry.icon);
    EXPECT_FALSE(run.Tap("okButton").clicked);

    run.Wait(0.6);
    EXPECT_TRUE(run.Tap("okButton").clicked);
    EXPECT_FALSE(run.Get("okButton").button->interactable);
    run.Wait(0.6);
    EXPECT_FALSE(run.Get("popUp").activeSelf());
    // The button stays disabled after closing, so the next opening starts with a control that
    // cannot be pressed until the popup has scaled in.
    EXPECT_FALSE(run.Get("okButton").button->interactable);
}

TEST_F(UnlockPopupTest, ClosingAnyPopupHidesTheSharedBackdrop) {
    popups.Open(GameContent().mines[1]);
    // Both popups are now open over one panel. The panel does not count them: closing the first
    // hides it although the reincarnation popup is still showing.
    popups.OpenReincarnation();
    run.Wait(0.6);
    EXPECT_TRUE(run.Get("okButton").button->interactable);
    EXPECT_TRUE(run.Tap("okButton").clicked);
    run.Wait(0.6);
    EXPECT_FALSE(run.Get("popUp").activeSelf());
    EXPECT_TRUE(run.Get("reincarnatePopup").activeSelf());
    EXPECT_FALSE(run.Get("PopupManager/panel").activeSelf());

    EXPECT_TRUE(run.Tap("DisappearReincarnation").clicked);
    run.Wait(0.6);
    EXPECT_FALSE(run.Get("reincarnatePopup").activeSelf());
}

} // namespace
