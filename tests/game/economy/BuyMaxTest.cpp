// The selector's MAX: every producer buys as many levels as it can pay, and shows how many and
// what they cost.

#include "AgeTestRun.h"
#include "MineTestRun.h"
#include "game/core/Utilities.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/MineItem.h"
#include "game/economy/Prices.h"
#include "game/economy/UpgradeCost.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using minetest::MineRun;
using minetest::SavedGame;

// The plain sum of the next n prices, far enough from any stock the tests hold that rounding
// cannot matter.
double PlainPrice(float base, float multiplier, int lv, int n) {
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        sum += static_cast<double>(base) * std::pow(static_cast<double>(multiplier), lv + k);
    }
    return sum;
}

void SelectMax(support::MainSceneRun& run) {
    while (BuyAmount::instance->buyAmount() != Content::BuyMax) {
        ASSERT_TRUE(run.Tap("BuyAmount/Click").clicked);
    }
    ASSERT_EQ(run.TextOf("buyAmountText"), "MAX");
}

} // namespace

TEST(BuyMax, CountsTheLevelsTheStockPaysAsPricesGrow) {
    // Base 10, doubling: one level costs 10, two 30, three 70, four 150.
    struct Case {
        double held;
        int levels;
        double price;
    };
    const Case cases[] = {
        {9.0, 1, 10.0},    // not enough for one: one level's price still shows
        {10.0, 1, 10.0},   // exactly one
        {29.0, 1, 10.0},   // one and most of the next
        {150.0, 4, 150.0}, // exactly four
        {40.0, 2, 30.0},   // four first prices' worth, but the prices grow
        {1e300, 6, 630.0}, // a stock past everything stops at the limit
    };
    UpgradeCost cost(10.0f, 2.0f);
    for (const Case& c : cases) {
        const UpgradeCost::Purchase purchase = cost.Affordable(GeneralMath::DoubleToGM(c.held), 6);
        EXPECT_EQ(purchase.levels, c.levels) << c.held;
        EXPECT_EQ(purchase.price, GeneralMath::DoubleToGM(c.price)) << c.held;
    }
}

TEST(BuyMax, AMineBuysWhatItsProductPaysAndShowsTheCount) {
    const MineData& data = minetest::GameContent().mines.at(0);
    const float base = data.baseClickCost;
    const float factor = data.clickCostMultiplier;
    const auto plain = [&](int n) { return PlainPrice(base, factor, 1, n); };
    struct Case {
        GeneralMath held;
        int levels;
        bool buys;
    };
    const Case cases[] = {
        {GeneralMath::DoubleToGM(plain(1) * 0.5), 1, false},           // not enough for one
        {CalculateUpgradeCost(1, base, factor, 1), 1, true},           // exactly one
        {GeneralMath::DoubleToGM((plain(7) + plain(8)) / 2), 7, true}, // many
        {GeneralMath::DoubleToGM(plain(1) * 5.0), 3, true}, // five first prices, but they grow
    };
    for (const Case& c : cases) {
        SavedGame saved;
        saved.mines[0].product = c.held;
        MineRun run(saved);
        SelectMax(run);
        MineItem& mine = *GameController::instance->mine(0);
        const GeneralMath price = CalculateUpgradeCost(1, base, factor, c.levels);
        const std::string what = c.held.ToString();
        EXPECT_EQ(mine.clickBuyLevels(), c.levels) << what;
        EXPECT_EQ(run.TextOf("mineContainer/0/clickBuyLevels"), "X" + std::to_string(c.levels));
        EXPECT_TRUE(run.Get("mineContainer/0/clickBuyLevels").activeSelf());
        EXPECT_EQ(run.TextOf("mineContainer/0/clickCost"), Utilities::Abbreviate(price));

        EXPECT_EQ(run.Tap("mineContainer/0/clickUpgradeButton").clicked, c.buys) << what;
        EXPECT_EQ(mine.clickLevel(), c.buys ? 1 + c.levels : 1) << what;
        if (c.buys) {
            EXPECT_EQ(mine.product(), c.held - price) << what;
        }
    }
}

TEST(BuyMax, AnAgeItemBuysWhatItsScarcestIngredientPays) {
    using namespace ages_test;
    // The small content, with MAX on its selector.
    support::TempFolder content;
    std::filesystem::copy(ERAFORGE_FIXTURES_DIR "/content/small", content.path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content.path() / "game.json";
    nlohmann::ordered_json game = nlohmann::ordered_json::parse(std::ifstream(file));
    game["buyAmounts"] = {1, 10, "MAX"};
    std::ofstream(file) << game.dump(2);
    support::MainSceneRun::Setup setup;
    setup.contentDir = content.path().string();

    // Item 1 of the first age pays 10, 5 and 10 times 1.1 a level in mine 0, item 0 and
    // mine 1: mine 1 holds enough for three levels, the others for more.
    const double three = PlainPrice(10.0f, 1.1f, 1, 3);
    const double four = PlainPrice(10.0f, 1.1f, 1, 4);
    auto run = Arranged(
        [&](FileSystem& store) {
            OpenUpTo(store, 0, 1);
            Put(store, {0, 0, 1, 1000.0});
            Put(store, {0, 1, 1, 0.0});
            GiveMine(store, 0, 1000.0);
            GiveMine(store, 1, (three + four) / 2);
        },
        0.0, setup);
    ASSERT_TRUE(run->Tap("MenuButtonClick1").clicked); // the ages screen
    run->Wait(0.3);
    SelectMax(*run);
    run->Frames(1);
    AgeItem& item = Item(0, 1);
    EXPECT_EQ(item.buyLevels(), 3);
    EXPECT_EQ(run->TextOf(CardPath(0, 1, "buyLevels")), "X3");
    for (const GeneralMath& price : item.upgradeCostMines()) {
        EXPECT_EQ(price, CalculateUpgradeCost(1, 10.0f, 1.1f, 3));
    }
    EXPECT_EQ(item.upgradeCostAges().at(0), CalculateUpgradeCost(1, 5.0f, 1.1f, 3));

    ASSERT_TRUE(run->Tap(CardPath(0, 1, "upgradeButton")).clicked);
    EXPECT_EQ(item.level(), 4);
    // Mine 1 spent what three levels cost; at level 4 not one more is paid.
    EXPECT_LT(Units(GameController::instance->mine(1)->product()), 10.0 * std::pow(1.1, 4));
    EXPECT_EQ(item.buyLevels(), 1);
    EXPECT_FALSE(run->Get(CardPath(0, 1, "upgradeButton")).button->interactable);
}

TEST(BuyMax, TheSelectorCyclesThroughMaxBackToOne) {
    support::MainSceneRun run;
    std::vector<std::string> labels;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(run.Tap("BuyAmount/Click").clicked);
        labels.push_back(run.TextOf("buyAmountText"));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"X10", "X100", "MAX", "X1"}));
    EXPECT_FALSE(run.Get("mineContainer/0/clickBuyLevels").activeSelf());
}
