/*
 * Plays mines in a headless scene and checks their tap and automatic income, upgrade prices, yield
 * doublings, unlocks and pay for time away. A case usually seeds the saved records, starts a
 * MineRun from them, and acts by tapping views or calling the MineItem directly. Expected amounts
 * are worked out from the content's data and compared with the item, the store's record and the
 * texts of its row, which change together. Time moves only as a case steps it, so ticks and
 * animations can be met at known moments. The offline cases start the game a second time with
 * Restart, because earnings come from the time between two starts.
 */
#include "game/economy/MineItem.h"

#include "MineTestRun.h"
#include "engine/ui/ViewLayout.h"
#include "game/content/Content.h"
#include "game/content/MineEffectSettings.h"
#include "game/core/Utilities.h"
#include "game/economy/AgeItem.h"
#include "game/economy/Multipliers.h"
#include "game/economy/Prices.h"
#include "game/save/Mine.h"

#include <cmath>
#include <gtest/gtest.h>

using minetest::GameContent;
using minetest::MineRun;
using minetest::Plays;
using minetest::SavedGame;

namespace {

MineItem& MineAt(int index) {
    return *GameController::instance->mine(index);
}

// at() throws on an index outside the content, so a wrong one ends the test instead of reading
// past the mines.
const MineData& DataOf(int index) {
    return GameContent().mines.at(static_cast<std::size_t>(index));
}

// Builds the path of a view in a mine's row, such as "mineContainer/0/clickCost".
std::string Row(int index, const std::string& view) {
    return "mineContainer/" + std::to_string(index) + "/" + view;
}

double ToDouble(const GeneralMath& number) {
    // Exponent 0 means plain units; from 1 up the value is scaled by 10 to the power exponent + 2,
    // so (5.0, 1) is 5 x 10^3 = 5000.
    return number.exponent == 0 ? number.value : number.value * std::pow(10.0, number.exponent + 2);
}

// The next n levels' prices from level lv, in plain doubles.
double PriceOfLevels(float base, float multiplier, int lv, int n) {
    double sum = 0.0;
    // An n of 0 is priced as one level, the same rule that CalculateUpgradeCost follows for a buy
    // amount of 0.
    for (int k = 0; k < std::max(n, 1); ++k) {
        sum += static_cast<double>(base) * std::pow(static_cast<double>(multiplier), lv + k);
    }
    return sum;
}

void ExpectNear(const GeneralMath& actual, double expected) {
    // The tolerance is relative, since prices span many powers of ten: an expected 1000 allows
    // 0.000001 either way. An expected 0 allows no difference at all.
    EXPECT_NEAR(ToDouble(actual), expected, std::abs(expected) * 1e-9);
}

// Enough of mine 0's product for any upgrade these tests make.
Mine RichMine(int clickLevel = 1, int autoLevel = 0) {
    Mine record;
    record.clickLevel = clickLevel;
    record.autoLevel = autoLevel;
    record.product = GeneralMath(10.0, 7); // 10^10
    return record;
}

SavedGame WithMine0(const Mine& record) {
    // The other mines keep the defaults of SavedGame.
    SavedGame saved;
    saved.mines[0] = record;
    return saved;
}

} // namespace

TEST(MineItemCost, SumsTheNextLevelsPrices) {
    // base 10, factor 1.5, level 2: one level costs 22.5, three cost 22.5 + 33.75 + 50.625.
    const std::pair<int, double> cases[] = {{0, 22.5}, {1, 22.5}, {3, 106.875}};
    for (const auto& [buyAmount, price] : cases) {
        EXPECT_EQ(CalculateUpgradeCost(2, 10.0f, 1.5f, buyAmount), GeneralMath::DoubleToGM(price))
            << buyAmount;
    }
}

TEST(MineItemTest, NewGameMineShowsLevelOneAndItsFirstPrices) {
    MineRun run;
    const MineData& data = DataOf(0);
    MineItem& mine = MineAt(0);
    EXPECT_TRUE(mine.isThisUnlocked);
    EXPECT_FALSE(MineAt(1).isThisUnlocked);
    EXPECT_TRUE(run.Get(Row(1, "mineLock")).activeSelf());
    EXPECT_FALSE(run.Get(Row(0, "mineLock")).activeSelf());

    EXPECT_EQ(run.TextOf(Row(0, "currentLevel")), "1");
    // Click level 1 already carries the multiplier once, while the automatic price below, at level
    // 0, is the bare base cost.
    EXPECT_EQ(run.TextOf(Row(0, "clickCost")),
              Utilities::Abbreviate(GeneralMath::DoubleToGM(
                  static_cast<double>(data.baseClickCost) * data.clickCostMultiplier)));
    EXPECT_EQ(run.TextOf(Row(0, "autoCost")),
              Utilities::Abbreviate(GeneralMath::DoubleToGM(data.baseAutoCost)));
    EXPECT_EQ(mine.autoProduction(), GeneralMath());
    EXPECT_EQ(run.TextOf(Row(0, "autoAnimText")), "+" + run.TextOf(Row(0, "autoIncome")));
    // Nothing affordable yet: both buttons closed, their arrows hidden.
    EXPECT_FALSE(run.Get(Row(0, "clickUpgradeButton")).button->interactable);
    EXPECT_FALSE(run.Get(Row(0, "autoArrow")).activeSelf());

    // Three seconds are long enough for ticks to show, so a product still at zero proves that
    // automatic level 0 earns nothing.
    run.Wait(3.0);
    EXPECT_EQ(mine.product(), GeneralMath());
}

TEST(MineItemTest, TapAddsTheTapYieldAndWritesTheRecord) {
    MineRun run;
    const MineData& data = DataOf(0);
    const TapResult tap = run.Tap(Row(0, "Click"));
    ASSERT_TRUE(tap.clicked) << tap.reason;
    // At click level 1 and with no doubling reached, a tap yields the bare base production.
    const GeneralMath one = GeneralMath::DoubleToGM(data.baseClickProduction);
    EXPECT_EQ(MineAt(0).product(), one);
    EXPECT_EQ(run.store().mines[0].product, one);
    EXPECT_EQ(run.TextOf(Row(0, "amount")), Utilities::Abbreviate(one));
    EXPECT_EQ(run.Get(Row(0, "tapBurst")).particles->playCount, 1);

    // A closed mine takes no tap, even when asked directly.
    MineAt(1).Click();
    EXPECT_EQ(MineAt(1).product(), GeneralMath());
}

TEST(MineItemTest, UpgradesBuyTheSumOfTheNextLevelsAtEveryBuyAmount) {
    const MineData& data = DataOf(0);
    const std::vector<int>& amounts = GameContent().buyAmounts;
    // Walks by position and not by amount, because BuyAmount::Change takes the index of the entry.
    for (int i = 0; i < static_cast<int>(amounts.size()); ++i) {
        const int n = amounts[static_cast<std::size_t>(i)];
        if (n == Content::BuyMax) {
            continue; // buys what the product pays: its own tests
        }
        SCOPED_TRACE(n);
        // The next mine is open already, so no unlock popup covers the buttons.
        SavedGame saved = WithMine0(RichMine(3, 2));
        saved.lastActiveMine = 1;
        MineRun run(saved);
        BuyAmount::instance->Change(i);
        MineItem& mine = MineAt(0);
        ExpectNear(mine.clickUpgradeCost(),
                   PriceOfLevels(data.baseClickCost, data.clickCostMultiplier, 3, n));
        ExpectNear(mine.autoUpgradeCost(),
                   PriceOfLevels(data.baseAutoCost, data.autoCostMultiplier, 2, n));
        EXPECT_EQ(run.TextOf(Row(0, "clickCost")), Utilities::Abbreviate(mine.clickUpgradeCost()));

        const GeneralMath before = mine.product();
        // Each price is read just before its own tap, since a purchase moves the level and with it
        // the price.
        const GeneralMath clickCost = mine.clickUpgradeCost();
        ASSERT_TRUE(run.Tap(Row(0, "clickUpgradeButton")).clicked);
        const GeneralMath autoCost = mine.autoUpgradeCost();
        ASSERT_TRUE(run.Tap(Row(0, "autoUpgradeButton")).clicked);

        EXPECT_EQ(mine.clickLevel(), 3 + n);
        EXPECT_EQ(mine.autoLevel(), 2 + n);
        // The costs are subtracted in the order they were paid, so that rounding runs the same way
        // as in the item and exact equality can hold.
        EXPECT_EQ(mine.product(), before - clickCost - autoCost);
        const Mine& record = run.store().mines[0];
        EXPECT_EQ(record.clickLevel, 3 + n);
        EXPECT_EQ(record.autoLevel, 2 + n);
        EXPECT_EQ(record.product, mine.product());
        // The row shows both levels added up: (3 + n) + (2 + n) = 5 + 2n, which is 25 for n = 10.
        EXPECT_EQ(run.TextOf(Row(0, "currentLevel")), std::to_string(5 + 2 * n));
        // The new prices start from the new levels.
        ExpectNear(mine.clickUpgradeCost(),
                   PriceOfLevels(data.baseClickCost, data.clickCostMultiplier, 3 + n, n));
    }
}

TEST(MineItemTest, UpgradeWithoutEnoughProductDoesNothing) {
    MineRun run;
    MineItem& mine = MineAt(0);
    EXPECT_FALSE(run.Tap(Row(0, "clickUpgradeButton")).clicked);
    // Called past the closed button: the upgrade methods judge the price themselves, so a direct
    // call cannot buy what the stock does not cover.
    mine.UpgradeClick();
    mine.UpgradeAuto();
    EXPECT_EQ(mine.clickLevel(), 1);
    EXPECT_EQ(mine.autoLevel(), 0);
    EXPECT_EQ(run.store().mines[0].clickLevel, 1);
}

TEST(MineItemTest, ButtonOpensWhenAffordableAndClosesWhenTheNextLevelIsNot) {
    MineRun run;
    MineItem& mine = MineAt(0);
    View& button = run.Get(Row(0, "clickUpgradeButton"));
    View& arrow = run.Get(Row(0, "clickArrow"));
    // Adds exactly the price of one level. The button therefore opens at equality, and the
    // purchase leaves nothing towards the next level.
    mine.AddProduct(mine.clickUpgradeCost());
    EXPECT_TRUE(button.button->interactable);
    EXPECT_TRUE(arrow.activeSelf());

    ASSERT_TRUE(run.Tap(Row(0, "clickUpgradeButton")).clicked);
    EXPECT_EQ(mine.clickLevel(), 2);
    EXPECT_FALSE(button.button->interactable);
    EXPECT_FALSE(arrow.activeSelf());
}

TEST(MineItemTest, BuyAmountChangeRepricesAndRejudgesTheButtons) {
    MineRun run;
    MineItem& mine = MineAt(0);
    const GeneralMath production = mine.clickProduction();
    // The stock pays for exactly one level, so the larger amount chosen next has to close the
    // button again.
    mine.AddProduct(mine.clickUpgradeCost());
    ASSERT_TRUE(run.Get(Row(0, "clickUpgradeButton")).button->interactable);
    BuyAmount::instance->Change(1);
    EXPECT_EQ(mine.buyAmount(), GameContent().buyAmounts[1]);
    EXPECT_FALSE(run.Get(Row(0, "clickUpgradeButton")).button->interactable);
    EXPECT_EQ(run.TextOf(Row(0, "clickCost")), Utilities::Abbreviate(mine.clickUpgradeCost()));
    // The buy amount changes prices only; the yield of a tap stays what it was.
    EXPECT_EQ(mine.clickProduction(), production);
}

TEST(MineItemTest, MultiplierChangeRepricesTheYields) {
    MineRun run;
    MineItem& mine = MineAt(0);
    const GeneralMath tap = mine.clickProduction();
    Multipliers::instance->Multiply(MultiplierType::Mines, 0, 3.0);
    EXPECT_EQ(mine.clickProduction(), tap * 3.0);
    EXPECT_EQ(run.TextOf(Row(0, "clickIncome")), Utilities::Abbreviate(tap * 3.0));
    // The factor was given for mine 0 alone, so mine 1 keeps its base yield.
    EXPECT_EQ(MineAt(1).clickProduction(), GeneralMath::DoubleToGM(DataOf(1).baseClickProduction));
}

TEST(MineItemTest, OneUpgradeAcrossSeveralThresholdsDoublesForEachAndShowsOneBadge) {
    // Total level 9 to 109 passes 10, 25, 50 and 100.
    MineRun run(WithMine0(RichMine(9)));
    MineItem& mine = MineAt(0);
    // Picks the third entry of the buy amounts. The next line makes sure it is 100, since the step
    // from 9 to 109 depends on it.
    BuyAmount::instance->Change(2);
    ASSERT_EQ(mine.buyAmount(), 100);
    View& badge = run.Get(Row(0, "doubledAnim"));
    ASSERT_EQ(badge.scale.x, 0.0f);
    // The rise is measured from this resting height, so the layout can move the badge without
    // changing the expectations.
    const float rest = badge.rect.anchoredPosition.y;
    const int plays = Plays("doubled_sound");

    mine.UpgradeClick();
    EXPECT_EQ(mine.activeInternalMultiplier(), 4);
    // Each threshold passed doubles the yield, so four of them make 2^4 = 16.
    EXPECT_EQ(mine.internalMultiplier(), 16.0f);
    EXPECT_EQ(mine.clickProduction(),
              GeneralMath::DoubleToGM(109.0 * DataOf(0).baseClickProduction) * 16.0);
    // The sound plays once for each threshold, although the badge shows only once. Counting from
    // the earlier number leaves out anything played before the upgrade.
    EXPECT_EQ(Plays("doubled_sound") - plays, 4);
    EXPECT_TRUE(mine.effects().isDoubledAnimPlaying);

    // One rise and one descent, back to where the badge rests.
    const MineEffectSettings& effects = GameContent().mineEffects;
    // The extra 0.05 s steps past the end of the rise and stays inside the hang time, where the
    // badge stands still at full height.
    run.Wait(effects.doubledAnimTime + 0.05);
    EXPECT_EQ(badge.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(badge.rect.anchoredPosition.y, rest + effects.doubledAnimValue);
    // Covers the rest of the hang time and the whole descent, after which the badge is hidden by
    // scale 0 and its flag is cleared.
    run.Wait(effects.doubledAnimHangTime + effects.doubledAnimTime + 0.05);
    EXPECT_EQ(badge.scale.x, 0.0f);
    EXPECT_FLOAT_EQ(badge.rect.anchoredPosition.y, rest);
    EXPECT_FALSE(mine.effects().isDoubledAnimPlaying);
}

TEST(MineItemTest, SavedLevelRebuildsTheDoublingsQuietly) {
    // The levels add up to 120, past the fourth threshold and short of the next at 200.
    MineRun run(WithMine0(RichMine(100, 20)));
    MineItem& mine = MineAt(0);
    EXPECT_EQ(mine.activeInternalMultiplier(), 4); // 10, 25, 50, 100; 200 not yet
    EXPECT_EQ(mine.internalMultiplier(), 16.0f);
    EXPECT_FALSE(mine.effects().isDoubledAnimPlaying);
    // Doublings found while loading are applied to the yield without sound or badge; those belong
    // to upgrades made in play.
    EXPECT_EQ(Plays("doubled_sound"), 0);
    EXPECT_EQ(run.Get(Row(0, "doubledAnim")).scale.x, 0.0f);
}

TEST(MineItemTest, SliderShowsTheNextThresholdAndTheWayToIt) {
    // Thresholds 10, 25, 50, 100, then every further hundred.
    struct Case {
        int total;
        const char* next;
        float fill;
    };
    // Up to level 200 the fill is the share of the way from the previous threshold to the next: 30
    // is 5 of the 25 levels between 25 and 50, so 0.2, and reaching 100 starts again from 0.
    const Case cases[] = {{9, "10", 0.9f},
                          {30, "50", 0.2f},
                          {100, "200", 0.0f},
                          {199, "200", 0.99f},
                          {250, "300", 100.0f / 150.0f}};
    ASSERT_EQ(DataOf(0).index, 0);
    // The table above is written for these thresholds, so changed content stops here instead of
    // failing case by case.
    ASSERT_EQ(GameContent().mineSettings[0].levelUpMultipliers,
              (std::vector<int>{10, 25, 50, 100}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        MineRun run(WithMine0(RichMine(c.total)));
        EXPECT_EQ(run.TextOf(Row(0, "nextLevel")), c.next);
        EXPECT_FLOAT_EQ(run.Get(Row(0, "fill")).image->fillAmount, c.fill);
    }
}

TEST(MineItemTest, AutomaticTickComesOnTheFrameAfterTheSecondRunsOut) {
    // Every ceil(1 s / dt) + 1 frames: the overshoot below zero is dropped.
    struct Case {
        float dt;
        int period;
    };
    // With steps of 0.3 s the timer falls from 1 to 0.7, 0.4, 0.1 and -0.2; the fifth frame pays
    // and begins a full second again. Steps of 0.5 s reach zero on the second frame and pay on the
    // third.
    for (const Case c :
         {Case{0.25f, 5}, Case{0.3f, 5}, Case{0.4f, 4}, Case{0.5f, 3}, Case{1.0f, 2}}) {
        SCOPED_TRACE(c.dt);
        MineRun run(WithMine0(RichMine(1, 1)), false);
        MineItem& mine = MineAt(0);
        const GeneralMath tick = mine.autoProduction();
        ASSERT_GT(tick, GeneralMath());
        std::vector<int> tickFrames;
        GeneralMath last = mine.product();
        // Three periods are watched, because a timer that carried its overshoot along could still
        // get the first tick right and drift only later.
        for (int frame = 1; frame <= 3 * c.period; ++frame) {
            run.Frames(1, c.dt);
            if (mine.product() != last) {
                // The product must grow by exactly one tick at a time; two ticks paid in one frame
                // would fail here.
                EXPECT_EQ(mine.product(), last + tick);
                tickFrames.push_back(frame);
                last = mine.product();
            }
        }
        EXPECT_EQ(tickFrames, (std::vector<int>{c.period, 2 * c.period, 3 * c.period}));
        EXPECT_EQ(run.store().mines[0].product, mine.product());
    }
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x = 0
// to 10 and one starting at x = 10 are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(MineItemTest, TapTextAndTickBadgeKeepClearOfEachOtherAndOfTheNumbers) {
    MineRun run(WithMine0(RichMine(1, 1)));
    EXPECT_EQ(run.TextOf(Row(0, "textParticleText")), "+" + run.TextOf(Row(0, "clickIncome")));
    View& text = run.Get(Row(0, "textParticleText"));
    View& badge = run.Get(Row(0, "autoProductionAnim"));
    const char* numbers[] = {"mineName",    "amount",    "slider",     "nextLevel", "currentLevel",
                             "clickIncome", "clickCost", "autoIncome", "autoCost"};
    int together = 0;
    // Three seconds of tapping three times a second, the tick badge rising each second.
    for (int frame = 0; frame < 180; ++frame) {
        // Each turn either taps or steps one frame; the taps fall on turns 0, 20 and so on up to
        // 160, nine in all.
        if (frame % 20 == 0) {
            run.Tap(Row(0, "Click"));
        } else {
            run.Frames(1);
        }
        std::vector<Rect> shown;
        // A faded text can still be active, so it counts as shown only while its alpha is above a
        // small limit.
        if (text.activeInHierarchy() && text.panelGroup && text.panelGroup->alpha > 0.02f) {
            shown.push_back(ScreenRect(text));
        }
        if (badge.activeInHierarchy()) {
            shown.push_back(ScreenRect(badge));
        }
        if (shown.size() == 2) {
            // Counts the frames with both up, so that the case cannot pass merely because the two
            // never met.
            ++together;
            EXPECT_FALSE(Overlap(shown[0], shown[1])) << "frame " << frame;
        }
        // A rising view must also keep off the row's numbers when it is up alone.
        for (const Rect& rising : shown) {
            for (const char* number : numbers) {
                EXPECT_FALSE(Overlap(rising, ScreenRect(run.Get(Row(0, number)))))
                    << number << " at frame " << frame;
            }
        }
    }
    EXPECT_GT(together, 60); // both were up at once most of the time
}

TEST(MineItemTest, TickBadgeShowsTheYieldRisesAndHidesHalfASecondLater) {
    MineRun run(WithMine0(RichMine(1, 1)));
    View& badge = run.Get(Row(0, "autoProductionAnim"));
    EXPECT_EQ(run.Get(Row(0, "autoAnimIcon")).image->picture, DataOf(0).icon);
    EXPECT_EQ(run.TextOf(Row(0, "autoAnimText")),
              "+" + Utilities::Abbreviate(MineAt(0).autoProduction()));
    // Just past one second, so that the first automatic tick has come and raised the badge.
    run.Wait(1.1);
    ASSERT_TRUE(badge.activeSelf());

    // Ticks come faster than the badge hides; on a mine without ticks it does hide.
    View& still = run.Get(Row(1, "autoProductionAnim"));
    const float stillRest = still.rect.anchoredPosition.y;
    // Started by hand, since no tick will do it on this mine and none will start it again before
    // it hides.
    MineAt(1).effects().AutoProductionAnim();
    const MineEffectSettings& settings = GameContent().mineEffects;
    run.Wait(settings.autoAnimTime + 0.05);
    EXPECT_FLOAT_EQ(still.rect.anchoredPosition.y, stillRest + settings.autoAnimValue);
    EXPECT_TRUE(still.activeSelf());
    // Together with the 0.05 s margin above, this takes the badge just over half a second past the
    // end of its rise.
    run.Wait(0.5);
    EXPECT_FALSE(still.activeSelf());
}

TEST(MineItemTest, MissionCounterGrowsOnlyWhileAMissionIsAttached) {
    SavedGame saved = WithMine0(RichMine(1, 1));
    // With prestige equal to the number of mission entries, the start attaches no mission; the
    // count of exactly 1 after AddMission below relies on that.
    saved.prestige = static_cast<int>(GameContent().missions.size());
    MineRun run(saved);
    MineItem& mine = MineAt(0);
    // A tap and a tick both pay into the stock first, to show that neither reaches the counter
    // without a mission.
    run.Tap(Row(0, "Click"));
    run.Wait(1.5);
    EXPECT_EQ(mine.mission().missionProduct, GeneralMath());

    GameController::instance->AddMission(0, 4);
    EXPECT_EQ(run.store().mines[0].mission.missionCount, 1);
    run.Tap(Row(0, "Click"));
    EXPECT_EQ(mine.mission().missionProduct, mine.clickProduction());
    // About 2.6 s have passed by the end of this wait: the second tick has come, and the third,
    // due after 3 s, has not. The counter thus holds one tap and one tick.
    run.Wait(1.1);
    EXPECT_EQ(mine.mission().missionProduct, mine.clickProduction() + mine.autoProduction());
    EXPECT_EQ(run.store().mines[0].mission.missionProduct, mine.mission().missionProduct);
}

TEST(MineItemTest, ReachingTheNextMineLevelOpensItOnceWithItsPopup) {
    const int level = DataOf(0).nextItemUnlockLevel;
    // One level short of the threshold, so that the single upgrade below reaches it.
    MineRun run(WithMine0(RichMine(level - 1)));
    ASSERT_FALSE(MineAt(1).isThisUnlocked);
    View& popup = run.Get("PopupManager/popUp");
    ASSERT_FALSE(popup.activeSelf());

    MineAt(0).UpgradeClick();
    EXPECT_TRUE(MineAt(1).isThisUnlocked);
    EXPECT_FALSE(run.Get(Row(1, "mineLock")).activeSelf());
    EXPECT_EQ(run.store().lastActiveMine(), 1);
    EXPECT_TRUE(popup.activeSelf());
    // The popup carries the text of the mine that opened, not of the mine that was upgraded.
    EXPECT_EQ(run.TextOf("PopupManager/header"), DataOf(1).topText[0]);

    // The waits on both sides of Disappear give the popup time to finish opening and then closing.
    run.Wait(1.0);
    PopupManager::instance->Disappear();
    run.Wait(1.0);
    ASSERT_FALSE(popup.activeSelf());
    // This level lies past the threshold too, so the unlock condition still holds, but the mine is
    // already open and nothing may be announced again.
    MineAt(0).UpgradeClick();
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(GameController::instance->lastActiveMine(), 1);
}

TEST(MineItemTest, SavedLevelsOpenTheNextMinesAtStartWithoutAPopup) {
    SavedGame saved;
    // The unlocks chain within one start: mine 0's level opens mine 1, whose own level then opens
    // mine 2. Mine 2 has no such level, so mine 3 stays closed.
    saved.mines[0] = RichMine(DataOf(0).nextItemUnlockLevel);
    saved.mines[1].clickLevel = DataOf(1).nextItemUnlockLevel;
    MineRun run(saved);
    EXPECT_TRUE(MineAt(1).isThisUnlocked);
    EXPECT_TRUE(MineAt(2).isThisUnlocked);
    EXPECT_FALSE(MineAt(3).isThisUnlocked);
    EXPECT_FALSE(run.Get(Row(2, "mineLock")).activeSelf());
    EXPECT_EQ(run.store().lastActiveMine(), 2);
    EXPECT_FALSE(run.Get("PopupManager/popUp").activeSelf());
    EXPECT_FALSE(run.Get("PopupManager/panel").activeSelf());
}

TEST(MineItemTest, AgeUnlockerOpensTheFirstAgeInPlayButNeverWhileCreated) {
    int unlocker = 0;
    // Looks for the first mine that opens an age. If the content had none, at() in DataOf would
    // throw and end the search.
    while (!DataOf(unlocker).isAgeUnlocker) {
        ++unlocker;
    }
    const int level = DataOf(unlocker).ageUnlockLevel;
    SavedGame saved;
    saved.lastActiveMine = unlocker;
    saved.mines[static_cast<std::size_t>(unlocker)] = RichMine(level);
    MineRun run(saved);
    // The mine already stands at the unlock level, yet loading it must leave the ages closed.
    EXPECT_EQ(GameController::instance->lastActiveAge(), -1);

    // An automatic level counts as well: any upgrade judges the level again, and being past the
    // threshold is enough.
    MineAt(unlocker).UpgradeAuto();
    EXPECT_EQ(run.store().lastActiveAge(), 0);
    EXPECT_EQ(run.store().lastActiveAgeItem(), 0);
    EXPECT_TRUE(GameController::instance->ageItem(0, 0)->isThisUnlocked);
    EXPECT_TRUE(run.Get("PopupManager/popUp").activeSelf());
}

TEST(MineItemOffline, OpenMinesWithAnAutomaticLevelEarnOneTickPerSecondAway) {
    SavedGame saved;
    saved.lastActiveMine = 1;
    saved.mines[0] = RichMine(1, 2);
    // Open but without an automatic level, so it earns nothing and is missing from the popup's
    // list below.
    saved.mines[1].autoLevel = 0;
    saved.mines[2].autoLevel = 3; // closed: earns nothing
    MineRun run(saved);
    run.Restart(300.0);

    MineItem& mine = MineAt(0);
    // 300 s away are worth 300 ticks, one for each full second, without the extra frame that a
    // live tick waits for.
    const GeneralMath earned = mine.autoProduction() * 300.0;
    EXPECT_EQ(mine.offlineEarnings(), earned);
    EXPECT_EQ(PopupManager::instance->offlineMines(), (std::vector<int>{0}));
    EXPECT_TRUE(run.Get("PopupManager/offlinePopUp").activeSelf());

    // Earnings are only announced at the start and enter the stock when the popup is answered, so
    // the stock is read first.
    const GeneralMath before = mine.product();
    PopupManager::instance->DoubleOffline();
    // Doubling pays the earnings twice in all, here 600 ticks, and not twice on top of a payment
    // already made.
    EXPECT_EQ(mine.product(), before + earned * 2);
    EXPECT_EQ(run.store().mines[0].product, mine.product());
}

TEST(MineItemOffline, PopupNeedsTenSecondsAwayAndTheFirstMinesAutomaticLevel) {
    struct Case {
        double away;
        int firstAutoLevel;
        bool opens;
    };
    // 10.0 s opens the popup and 9.9 s does not, so the limit itself counts as enough. An hour
    // opens nothing when the first mine has no automatic level, even though the second has one.
    const Case cases[] = {{9.9, 1, false}, {10.0, 1, true}, {3600.0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        SavedGame saved;
        saved.lastActiveMine = 1;
        saved.mines[0].autoLevel = c.firstAutoLevel;
        saved.mines[1].autoLevel = 1;
        MineRun run(saved);
        run.Restart(c.away);
        EXPECT_EQ(run.Get("PopupManager/offlinePopUp").activeSelf(), c.opens);
        run.Wait(0.5);
        // Unopened, nothing is paid: the product is what the ticks made since the start.
        if (!c.opens) {
            // Half a second brings far less than the earnings of 9.9 s or an hour, so a smaller
            // product proves that they were not added. The item still reports them although the
            // popup stayed closed.
            EXPECT_LT(MineAt(1).product(), MineAt(1).offlineEarnings());
        }
    }
}

TEST(MineItemOffline, PayoutOnceOrDoubledAlsoRaisesTheMissionCounter) {
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        SavedGame saved;
        saved.mines[0] = RichMine(1, 1);
        // Without an attached mission the counter would not grow, and the payout could not be seen
        // on it.
        saved.mines[0].mission.AddMission(2);
        MineRun run(saved);
        run.Restart(100.0);
        MineItem& mine = MineAt(0);
        // Stock and counter are both read after the restart and before the answer, so their
        // difference is the payout alone.
        const GeneralMath before = mine.product();
        const GeneralMath counter = mine.mission().missionProduct;
        const GeneralMath paid = doubled ? mine.offlineEarnings() * 2 : mine.offlineEarnings();
        if (doubled) {
            PopupManager::instance->DoubleOffline();
        } else {
            PopupManager::instance->TakeOffline();
        }
        EXPECT_EQ(mine.product(), before + paid);
        // The counter takes the amount really paid, so a doubled payout counts double for the
        // mission too.
        EXPECT_EQ(mine.mission().missionProduct, counter + paid);
    }
}

TEST(MineItemOffline, ClockSetBackEarnsNothing) {
    MineRun run(WithMine0(RichMine(1, 5)));
    run.Restart(-3600.0);
    EXPECT_LT(run.store().timeDifference.count(), 0);
    MineItem& mine = MineAt(0);
    // A negative time away counts as zero; negative earnings would take product from the player.
    EXPECT_EQ(mine.offlineEarnings(), GeneralMath());
    EXPECT_FALSE(run.Get("PopupManager/offlinePopUp").activeSelf());
    const GeneralMath before = mine.product();
    // Called directly, since no popup opened to do it; even then the stock must not change.
    mine.TakeOfflineRewards(true);
    EXPECT_EQ(mine.product(), before);
}
