/*
 * Drives the main scene headless and checks how the age and mine multipliers change through bought
 * boosts, direct Multiply and Divide calls, MultiplyHack and Reincarnate. The fixture shows the
 * shop and counts OnMultiplierChange events, so a test can check the values and the number of
 * notifications together. Expected vectors take their length from the store, so they follow the
 * content. After a restart the tests ask Multipliers::instance again instead of using the
 * fixture's reference, which was bound before it.
 */
#include "game/economy/Multipliers.h"

#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/progression/BankManager.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

std::vector<double> Repeated(std::size_t count, double factor) {
    return std::vector<double>(count, factor);
}

class MultipliersTest : public ::testing::Test {
  protected:
    // Must stay the first member: the next initialiser dereferences Multipliers::instance, and
    // members are initialised in the order they are declared.
    MainSceneRun run;
    Multipliers& multipliers = *Multipliers::instance;
    int changes = 0;
    // Declared last, so it is destroyed first, while the counter its callback writes to still
    // exists.
    Subscription changed;

    void SetUp() override {
        changed = multipliers.OnMultiplierChange.Subscribe([this] { ++changes; });
        run.Get("shop").Show();
    }
    bool BoostButtonEnabled(int i) {
        return run.Get("boostsBuyButtons/" + std::to_string(i)).button->interactable;
    }
};

// Boosts 1 and 3 of the content raise the ages by 2 and 3; they cost 150 and 600 gold.
TEST_F(MultipliersTest, BoughtBoostsMultiplyForGoodAndTheirButtonsStayDisabled) {
    const std::size_t ageCount = run.store().agesMultipliers.size();
    const std::size_t mineCount = run.store().mineMultipliers.size();
    const auto& boosts = support::GameContent().boostData;
    // Enough for the two age boosts, and then less than the cheapest mine boost.
    const int left = boosts[0].price / 2;
    // With the prices 150 and 600 this is 750 plus half the price of boost 0.
    BankManager::instance->gold(boosts[1].price + boosts[3].price + left);

    EXPECT_TRUE(run.Tap("boostsBuyButtons/1").clicked);
    EXPECT_TRUE(run.Tap("boostsBuyButtons/3").clicked);
    // Boosts stack by multiplication: 1 * 2 * 3 = 6, not 1 + 2 + 3.
    EXPECT_EQ(multipliers.ages(), Repeated(ageCount, 6.0));
    EXPECT_EQ(multipliers.mines(), Repeated(mineCount, 1.0));
    EXPECT_EQ(BankManager::instance->gold(), left);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(run.Tap("boostsBuyButtons/1").clicked); // bought: not pressable again

    // The button stays enabled without the gold, so the tap does land and the purchase itself has
    // to refuse.
    EXPECT_TRUE(run.Tap("boostsBuyButtons/0").clicked); // too little gold: nothing happens
    EXPECT_EQ(BankManager::instance->gold(), left);
    EXPECT_EQ(multipliers.mines(), Repeated(mineCount, 1.0));
    EXPECT_TRUE(BoostButtonEnabled(0));

    run.Restart();
    EXPECT_EQ(Multipliers::instance->ages(), Repeated(ageCount, 6.0));
    EXPECT_EQ(run.store().boostsBought,
              (std::vector<bool>{false, true, false, true, false, false}));
    EXPECT_FALSE(BoostButtonEnabled(1));
    EXPECT_FALSE(BoostButtonEnabled(3));
    EXPECT_TRUE(BoostButtonEnabled(0));
}

TEST_F(MultipliersTest, ATimedBoostMultipliesThenDividesRecomputingEachTime) {
    MineItem& mine = *GameController::instance->mine(0);
    const GeneralMath tap = mine.clickProduction();
    const std::size_t mineCount = run.store().mineMultipliers.size();

    // Index -1 reaches every mine, while an index such as 0 changes that entry alone.
    multipliers.Multiply(MultiplierType::Mines, -1, 2.0);
    EXPECT_EQ(run.store().mineMultipliers, Repeated(mineCount, 2.0));
    EXPECT_EQ(mine.clickProduction(), tap * 2.0);

    // 1 * 2 / 2 is exactly 1 in floating point, so plain equality is enough.
    multipliers.Divide(MultiplierType::Mines, -1, 2.0);
    EXPECT_EQ(run.store().mineMultipliers, Repeated(mineCount, 1.0));
    EXPECT_EQ(mine.clickProduction(), tap);
    EXPECT_EQ(changes, 2);
}

TEST_F(MultipliersTest, TheDeveloperHackMultipliesByAHundredAndSavesWithTheNextCommit) {
    const std::size_t mineCount = run.store().mineMultipliers.size();
    multipliers.MultiplyHack();
    EXPECT_EQ(multipliers.mines(), Repeated(mineCount, 100.0));
    EXPECT_EQ(multipliers.ages().front(), 100.0);
    // Both lists changed, yet there is a single event.
    EXPECT_EQ(changes, 1);
    // The file still has the old factors, because MultiplyHack does not commit.
    EXPECT_EQ(run.ReadSaved<std::vector<double>>("mineMultipliers"), Repeated(mineCount, 1.0));

    multipliers.Multiply(MultiplierType::Mines, 0, 2.0);
    run.store().Commit();
    std::vector<double> saved = Repeated(mineCount, 100.0);
    // Mine 0 got both factors, 100 * 2 = 200; the others keep 100.
    saved[0] = 200.0;
    EXPECT_EQ(run.ReadSaved<std::vector<double>>("mineMultipliers"), saved);
}

TEST_F(MultipliersTest, ThePrestigeResetAppliesTheFactorOfTheNewLevel) {
    // The content's factors are 1, 2, 3, 5, ... for levels 0 to 9.
    const struct {
        // The factors pile up over the cases: 1 * 2 = 2 at level 1, then 2 * 5 = 10 at level 3.
        // Levels 10 and -1 have no factor and leave the 10 alone, so the order of the cases
        // matters.
        int prestige;
        double factor;
    } cases[] = {{1, 2.0}, {3, 10.0}, {10, 10.0}, {-1, 10.0}};
    for (const auto& c : cases) {
        // The level has to be stored first, as Reincarnate takes no argument.
        run.store().prestige(c.prestige);
        multipliers.Reincarnate();
        EXPECT_EQ(multipliers.mines().front(), c.factor) << "prestige " << c.prestige;
        EXPECT_EQ(multipliers.ages().back(), c.factor) << "prestige " << c.prestige;
    }
    EXPECT_EQ(changes, 4); // two per applied level, none for the levels out of range
}

} // namespace
