#include "AgeTestRun.h"
#include "engine/ui/View.h"
#include "game/content/AgeData.h"
#include "game/core/Utilities.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/MineItem.h"
#include "game/economy/Multipliers.h"
#include "game/save/Age.h"
#include "game/shell/PopupManager.h"
#include "game/shell/SoundManager.h"
#include "support/Adverts.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ages_test;

namespace {

// Item 0.0 of the small content: one mine ingredient (mine 0, base cost 10, multiplier 1.1),
// 1 per cycle per level, a cycle of 2 s less 0.1 s a level.
constexpr float BaseCost = 10.0f;
constexpr float CostMultiplier = 1.1f;

// The sum of the next n single-level prices from level lv, in the widened figures.
double Price(int lv, int n) {
    double total = 0.0;
    for (int k = lv; k < lv + n; ++k) {
        total += static_cast<double>(BaseCost) * std::pow(static_cast<double>(CostMultiplier), k);
    }
    return total;
}

void ToAgesScreen(support::MainSceneRun& run) {
    ASSERT_TRUE(run.Tap("MenuButtonClick1").clicked);
    run.Wait(0.3);
}

} // namespace

TEST(AgeItemTest, PricesAndProductionFollowLevelBuyAmountAndAgeMultiplier) {
    struct Case {
        int level;
        bool tenAtOnce;
        double ageMultiplier;
        double production;
    };
    const Case cases[] = {
        {0, false, 1.0, 0.0}, // level 0: the base cost, no production
        {3, false, 1.0, 3.0},
        {3, true, 1.0, 3.0},  // ten levels at once: the sum of the next ten prices
        {3, false, 2.0, 6.0}, // the age's factor scales production, not prices
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto run = Arranged([&](FileSystem& store) {
            OpenUpTo(store, 0, 0);
            Put(store, {0, 0, c.level, 0.0});
        });
        if (c.tenAtOnce) {
            BuyAmount::instance->Click();
        }
        if (c.ageMultiplier != 1.0) {
            Multipliers::instance->Multiply(MultiplierType::Ages, 0, c.ageMultiplier);
        }
        const AgeItem& item = Item(0, 0);
        const double price = Price(c.level, c.tenAtOnce ? 10 : 1);
        EXPECT_NEAR(Units(item.upgradeCostMines().at(0)), price, price * 1e-9);
        EXPECT_DOUBLE_EQ(Units(item.production()), c.production);
        EXPECT_EQ(run->TextOf(CardPath(0, 0, "ingredientsContainer/0/ingredientCost")),
                  Utilities::Abbreviate(item.upgradeCostMines().at(0)));
        EXPECT_EQ(run->TextOf(CardPath(0, 0, "productionText")),
                  Utilities::Abbreviate(item.production()));
        EXPECT_EQ(run->TextOf(CardPath(0, 0, "levelText")), "LVL." + std::to_string(c.level));
    }
}

TEST(AgeItemTest, CardsAreMadePerAgeWithOneCostCellPerIngredient) {
    support::MainSceneRun run(SmallContent());
    EXPECT_EQ(run.Get("ageContents/0").childCount(), 2);
    EXPECT_EQ(run.Get("ageContents/1").childCount(), 1);
    // Item 0.1 pays with mines 0 and 1, then with item 0.0.
    const View& cells = run.Get(CardPath(0, 1, "ingredientsContainer"));
    ASSERT_EQ(cells.childCount(), 3);
    const AgeData& data = Item(0, 1).data();
    EXPECT_EQ(cells.GetChild(0)->GetChild(0)->image->picture, data.mines[0]->icon);
    EXPECT_EQ(cells.GetChild(1)->GetChild(0)->image->picture, data.mines[1]->icon);
    EXPECT_EQ(cells.GetChild(2)->GetChild(0)->image->picture, data.ages[0]->icon);
    EXPECT_EQ(run.Get(CardPath(0, 1, "icon")).image->picture, data.icon);
    // The lock names what opens the item: item 0.0 at its unlock level.
    EXPECT_EQ(run.TextOf(CardPath(0, 1, "ageLockLevelText")), "LVL.50");
    EXPECT_EQ(run.Get(CardPath(0, 1, "ageLockNeedIcon")).image->picture, Item(0, 0).data().icon);
}

TEST(AgeItemTest, CycleCompletesOnTheFrameAfterItsTimeAndIsWrittenBack) {
    auto run = Arranged([](FileSystem& store) {
        OpenUpTo(store, 0, 0);
        Put(store, {0, 0, 1, 0.0});
    });
    const AgeItem& item = Item(0, 0);
    EXPECT_FLOAT_EQ(item.maxProductionTime(), 1.9f);
    run->Wait(1.8);
    EXPECT_EQ(Units(item.product()), 0.0);
    const float fill = run->Get(CardPath(0, 0, "fill")).image->fillAmount;
    EXPECT_NEAR(fill, item.productionTime() / item.maxProductionTime(), 1e-6);
    EXPECT_GT(fill, 0.9f);
    run->Wait(0.2);
    EXPECT_EQ(Units(item.product()), 1.0);
    EXPECT_EQ(Units(run->store().ages[0].products[0]), 1.0);
    EXPECT_EQ(run->TextOf(CardPath(0, 0, "amountText")), Utilities::Abbreviate(item.product()));
}

TEST(AgeItemTest, ItemOfAHiddenAgeKeepsProducingWithItsBarStill) {
    auto run = Arranged([](FileSystem& store) {
        OpenUpTo(store, 1, 0);
        Put(store, {1, 0, 1, 0.0});
    });
    const AgeItem& item = Item(1, 0);
    ASSERT_TRUE(item.isDisabled());
    EXPECT_FALSE(run->Get(CardPath(1, 0)).activeSelf());
    run->Wait(1.0);
    EXPECT_EQ(run->Get(CardPath(1, 0, "fill")).image->fillAmount, 0.0f);
    run->Wait(1.0);
    EXPECT_EQ(Units(item.product()), 1.0);
}

TEST(AgeItemTest, ShortestCycleIsFullOnlyBelowTheLimit) {
    // 2 s less 0.1 s a level: level 15 is exactly the shortest cycle, 16 would be shorter.
    struct Case {
        int level;
        bool full;
    };
    for (const Case c : {Case{15, false}, Case{16, true}}) {
        SCOPED_TRACE(c.level);
        auto run = Arranged([&](FileSystem& store) {
            OpenUpTo(store, 0, 0);
            Put(store, {0, 0, c.level, 0.0});
        });
        const AgeItem& item = Item(0, 0);
        EXPECT_FLOAT_EQ(item.maxProductionTime(), 0.5f);
        EXPECT_EQ(item.isProductionSpeedFull(), c.full);
        View& shine = run->Get(CardPath(0, 0, "sliderAnimation"));
        EXPECT_EQ(shine.activeSelf(), c.full);
        const float startX = shine.rect.anchoredPosition.x;
        run->Wait(0.3);
        if (c.full) {
            EXPECT_EQ(run->Get(CardPath(0, 0, "fill")).image->fillAmount, 1.0f);
            EXPECT_GT(shine.rect.anchoredPosition.x, startX);
        } else {
            EXPECT_LT(run->Get(CardPath(0, 0, "fill")).image->fillAmount, 1.0f);
        }
    }
}

TEST(AgeItemTest, StartUnlocksItemsUpToTheSavedFrontier) {
    struct Case {
        int age;
        int item;
        bool open00, open01, open10;
    };
    const Case cases[] = {
        {-1, -1, false, false, false},
        {0, 0, true, false, false},
        {1, 0, true, true, true}, // every item of an earlier age is open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.age) + "," + std::to_string(c.item));
        auto run = Arranged([&](FileSystem& store) { OpenUpTo(store, c.age, c.item); });
        const bool expected[] = {c.open00, c.open01, c.open10};
        const int addresses[][2] = {{0, 0}, {0, 1}, {1, 0}};
        for (int i = 0; i < 3; ++i) {
            const int age = addresses[i][0];
            const int index = addresses[i][1];
            EXPECT_EQ(Item(age, index).isThisUnlocked, expected[i]) << age << "." << index;
            EXPECT_EQ(run->Get(CardPath(age, index, "ageLock")).activeSelf(), !expected[i]);
        }
    }
}

TEST(AgeItemTest, UpgradeTakesThePriceFromEveryIngredientAndIsSaved) {
    auto run = Arranged([](FileSystem& store) {
        OpenUpTo(store, 0, 1);
        Put(store, {0, 0, 0, 100.0});
        GiveMine(store, 0, 500.0);
        GiveMine(store, 1, 500.0);
    });
    ToAgesScreen(*run);
    // Ten levels of item 0.1: each mine pays the ten-level price of 10 at 1.1, item 0.0 the
    // ten-level price of 5 at 1.1.
    BuyAmount::instance->Click();
    run->Frames(1);
    ASSERT_TRUE(run->Tap(CardPath(0, 1, "upgradeButton")).clicked);
    const double minePrice = Price(0, 10);
    EXPECT_EQ(Item(0, 1).level(), 10);
    EXPECT_NEAR(Units(run->store().mines[0].product), 500.0 - minePrice, 1e-9);
    EXPECT_NEAR(Units(run->store().mines[1].product), 500.0 - minePrice, 1e-9);
    EXPECT_NEAR(Units(Item(0, 0).product()), 100.0 - minePrice / 2.0, 1e-9);
    EXPECT_EQ(run->store().ages[0].levels[1], 10);
    EXPECT_NEAR(Units(run->store().ages[0].products[0]), 100.0 - minePrice / 2.0, 1e-9);
}

TEST(AgeItemTest, UpgradeButtonFollowsAffordability) {
    auto run = Arranged([](FileSystem& store) {
        OpenUpTo(store, 0, 0);
        GiveMine(store, 0, 9.0);
    });
    ToAgesScreen(*run);
    const std::string button = CardPath(0, 0, "upgradeButton");
    EXPECT_FALSE(run->Get(button).button->interactable);
    EXPECT_FALSE(run->Get(CardPath(0, 0, "arrow")).activeSelf());
    EXPECT_FALSE(run->Tap(button).clicked);
    EXPECT_EQ(Item(0, 0).level(), 0);

    GameController::instance->mine(0)->AddProduct(GeneralMath::DoubleToGM(1.0));
    run->Frames(1);
    EXPECT_TRUE(run->Get(button).button->interactable);
    EXPECT_TRUE(run->Get(CardPath(0, 0, "arrow")).activeSelf());
    EXPECT_TRUE(run->Tap(button).clicked);
    EXPECT_EQ(Item(0, 0).level(), 1);
    run->Frames(1);
    EXPECT_FALSE(run->Get(button).button->interactable);
}

TEST(AgeItemTest, ReachingTheUnlockLevelOpensTheNextItemOnce) {
    auto run = Arranged([](FileSystem& store) {
        OpenUpTo(store, 0, 0);
        Put(store, {0, 0, 49, 0.0});
        GiveMine(store, 0, 1e6);
    });
    ToAgesScreen(*run);
    ASSERT_FALSE(Item(0, 1).isThisUnlocked);
    ASSERT_TRUE(run->Tap(CardPath(0, 0, "upgradeButton")).clicked);
    EXPECT_TRUE(Item(0, 0).isNextUnlocked());
    EXPECT_TRUE(Item(0, 1).isThisUnlocked);
    EXPECT_FALSE(run->Get(CardPath(0, 1, "ageLock")).activeSelf());
    EXPECT_EQ(run->store().lastActiveAgeItem(), 1);
}

TEST(AgeItemTest, ItemsPastTheirLevelAtStartOpenNothingNew) {
    // Saved levels past the unlock levels with marks that agree: the start asks quietly, the
    // marks stay as they are, and the items count their request as made.
    auto run = Arranged([](FileSystem& store) {
        OpenUpTo(store, 1, 0);
        Put(store, {0, 0, 60, 0.0});
        Put(store, {0, 1, 60, 0.0});
    });
    EXPECT_EQ(run->store().lastActiveAge(), 1);
    EXPECT_EQ(run->store().lastActiveAgeItem(), 0);
    EXPECT_TRUE(Item(0, 0).isNextUnlocked());
    EXPECT_TRUE(run->Get("ageButtons/1").button->interactable);
}

TEST(AgeItemTest, AfterARelaunchEarlierAgeUpgradesOpenNothingOfTheCurrentAge) {
    // The real content, the second age just opened: every first-age item stands at its unlock
    // level and every producer can pay for anything.
    const Content& content = support::GameContent();
    auto run = Arranged(
        [&](FileSystem& store) {
            OpenUpTo(store, 1, 0, static_cast<int>(content.mines.size()) - 1);
            for (std::size_t m = 0; m < content.mines.size(); ++m) {
                GiveMine(store, static_cast<int>(m), 1e30);
            }
            for (const AgeData& item : content.ageItemData) {
                const int level = item.age == 0 ? item.nextItemUnlockLevel : 0;
                Put(store, {item.age, item.index, level, 1e30});
            }
        },
        0.0, support::MainSceneRun::Setup{});
    ToAgesScreen(*run);
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        run->ScrollIntoView(CardPath(0, index, "upgradeButton"));
        ASSERT_TRUE(run->Tap(CardPath(0, index, "upgradeButton")).clicked);
        EXPECT_EQ(Item(0, index).level(), Item(0, index).data().nextItemUnlockLevel + 1);
    }
    EXPECT_EQ(run->store().lastActiveAgeItem(), 0);
    EXPECT_EQ(Item(1, 0).level(), 0);
    for (std::size_t index = 1; index < GameController::instance->ageInfos()[1].ageItems.size();
         ++index) {
        EXPECT_FALSE(Item(1, static_cast<int>(index)).isThisUnlocked) << index;
    }
    EXPECT_FALSE(run->Get("popUp").activeSelf());
}

TEST(AgeItemTest, AgeUnlockerOpensTheNextAgeItsButtonAndItsMusic) {
    auto run = Arranged([](FileSystem& store) {
        OpenUpTo(store, 0, 1);
        Put(store, {0, 0, 0, 1e6});
        Put(store, {0, 1, 49, 0.0});
        GiveMine(store, 0, 1e6);
        GiveMine(store, 1, 1e6);
    });
    ToAgesScreen(*run);
    EXPECT_FALSE(run->Get("ageButtons/1").button->interactable);
    // Each lock stays over its own button once an earlier one has gone.
    EXPECT_TRUE(CheckTap(*run->engine().root(), "ageButtons/0").clickable);
    EXPECT_FALSE(CheckTap(*run->engine().root(), "ageButtons/1").clickable);
    ASSERT_TRUE(run->Tap(CardPath(0, 1, "upgradeButton")).clicked);
    EXPECT_EQ(run->store().lastActiveAge(), 1);
    EXPECT_EQ(run->store().lastActiveAgeItem(), 0);
    EXPECT_TRUE(Item(1, 0).isThisUnlocked);
    EXPECT_TRUE(run->Get("ageButtons/1").button->interactable);
    EXPECT_FALSE(run->Get("ageLocks/1").activeSelf());
    // The music stops for the first age's completed sound; the next age's starts 2 s later.
    EXPECT_EQ(SoundManager::instance->playingMusic(), "");

    // The new age's first item comes with its unlock popup.
    run->Wait(0.6);
    ASSERT_TRUE(run->Tap("okButton").clicked);
    run->Wait(0.6);
    run->Wait(1.5);
    EXPECT_EQ(SoundManager::instance->playingMusic(), "music");

    // Switching to the new age shows its page and cards and hides the first age's.
    ASSERT_TRUE(run->Tap("ageButtons/1").clicked);
    EXPECT_EQ(run->Get("ages/1").scale.x, 1.0f);
    EXPECT_EQ(run->Get("ages/0").scale.x, 0.0f);
    EXPECT_TRUE(run->Get(CardPath(1, 0)).activeSelf());
    EXPECT_FALSE(run->Get(CardPath(0, 0)).activeSelf());
    EXPECT_TRUE(Item(0, 0).isDisabled());
    EXPECT_FALSE(Item(1, 0).isDisabled());
    ASSERT_TRUE(run->Tap("ageButtons/0").clicked);
    EXPECT_EQ(GameController::instance->visibleAge(), 0);
    EXPECT_FALSE(Item(0, 0).isDisabled());
}

TEST(AgeItemTest, OfflineEarningsAreTheCyclesThatFitTheTimeAway) {
    auto run = Arranged(
        [](FileSystem& store) {
            OpenUpTo(store, 0, 0);
            Put(store, {0, 0, 1, 0.0});
            // The first mine's automatic level lets the offline popup open.
            store.mines[0].autoLevel = 1;
        },
        100.0);
    AgeItem& item = Item(0, 0);
    EXPECT_NEAR(Units(item.offlineEarnings()), 100.0 / 1.9, 1e-4);
    ASSERT_EQ(PopupManager::instance->offlineAges().size(), 1u);

    run->Wait(0.6); // the popup's appearance
    GameController::instance->AddMission(0, 0, 7);
    double before = 0.0;
    double missionBefore = 0.0;
    // Doubled once its advert was watched.
    support::WatchAdvert(*run, "DoubleOffline", true, [&] {
        before = Units(item.product());
        missionBefore = Units(item.mission().missionProduct);
    });
    const double doubled = 2.0 * Units(item.offlineEarnings());
    EXPECT_NEAR(Units(item.product()), before + doubled, 1e-9);
    EXPECT_NEAR(Units(item.mission().missionProduct), missionBefore + doubled, 1e-9);
}

TEST(AgeItemTest, EarningsReportedWithoutAnAutomaticFirstMineAreNeitherShownNorPaid) {
    auto run = Arranged(
        [](FileSystem& store) {
            OpenUpTo(store, 0, 0);
            Put(store, {0, 0, 1, 0.0});
        },
        100.0);
    AgeItem& item = Item(0, 0);
    EXPECT_GT(Units(item.offlineEarnings()), 0.0);
    EXPECT_EQ(PopupManager::instance->offlineAges(), std::vector<int>{0});
    EXPECT_FALSE(run->Get("offlinePopUp").activeSelf());
    run->Wait(1.0);
    EXPECT_EQ(Units(item.product()), 0.0); // not even a cycle yet
}

TEST(AgeItemTest, AgeBoostTimeLeftAddsItsFigureOnTopOfTheCycles) {
    // One per cycle of 1.9 s. With A seconds of the age boost left, the boost figure B is 2A
    // while A fits the time away, else the time away; the time not covered by B pays by cycles
    // (all of it once B outgrows the time away), and B pays one per second. A clock set back
    // would make B negative: it counts as no time away.
    struct Case {
        float boostLeft;
        double away;
        double earned;
    };
    const Case cases[] = {{0.0f, 100.0, 100.0 / 1.9},
                          {20.0f, 100.0, 60.0 / 1.9 + 40.0},
                          {80.0f, 100.0, 100.0 / 1.9 + 160.0},
                          {500.0f, 100.0, 100.0},
                          {20.0f, -3600.0, 0.0}};
    const SmallContentWithOffers content;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boostLeft) + " left, away " + std::to_string(c.away));
        auto run = Arranged(
            [&](FileSystem& store) {
                OpenUpTo(store, 0, 0);
                Put(store, {0, 0, 1, 0.0});
                store.offersActiveTime.at(1) = c.boostLeft;
                store.Commit();
            },
            c.away, content.Setup());
        EXPECT_NEAR(Units(Item(0, 0).offlineEarnings()), c.earned, c.earned * 1e-5);
    }
}

TEST(AgeItemTest, NoEarningsAtLevelZeroOrForAClockSetBack) {
    struct Case {
        int level;
        double away;
    };
    for (const Case c : {Case{0, 100.0}, Case{1, -3600.0}}) {
        SCOPED_TRACE(c.away);
        auto run = Arranged(
            [&](FileSystem& store) {
                OpenUpTo(store, 0, 0);
                Put(store, {0, 0, c.level, 0.0});
            },
            c.away);
        EXPECT_EQ(Units(Item(0, 0).offlineEarnings()), 0.0);
        EXPECT_EQ(Units(Item(0, 0).product()), 0.0);
    }
}

TEST(AgeOfflineBoost, IsDoubleTheActiveTimeOrTheTimeAway) {
    struct Case {
        float active, away, boost;
    };
    for (const Case c :
         {Case{100, 300, 200}, Case{500, 300, 300}, Case{0, 300, 0}, Case{300, 300, 600}}) {
        EXPECT_EQ(AgeItem::OfflineBoost(c.active, c.away), c.boost) << c.active;
    }
}
