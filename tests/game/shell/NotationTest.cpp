/*
 * Checks how numbers are written with letters and in scientific form, first by calling
 * Utilities::Abbreviate and then on the labels of a running main scene. The chosen notation is
 * global state in Utilities, so a test that changes it also has to put it back.
 */
#include "game/shell/Notation.h"

#include "game/core/Utilities.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// Keeps the notation scientific for one scope. The destructor also runs when an assertion leaves
// the test early, and it sets letters rather than whatever was set before.
struct ScientificNotation {
    ScientificNotation() { Utilities::notation(NumberNotation::Scientific); }
    ~ScientificNotation() { Utilities::notation(NumberNotation::Letters); }
};

} // namespace

TEST(NotationTest, ScientificWritesPowersOfTenFromAThousandUp) {
    const ScientificNotation scientific;
    struct Case {
        GeneralMath number;
        const char* expected;
    };
    // In these cases an exponent e above 0 means 10 to the e + 2, so {12.5, 46} is 12.5 x 10^48,
    // written 1.25e49. {0.5, 1} is 500, below a thousand, and stays plain. {999.999, 1} is
    // 9.99999e5, which rounds to 10.00e5 and has to carry into 1.00e6.
    const Case cases[] = {
        {{999.9, 0}, "999.90"},    {{0.5, 1}, "500.00"},    {{1.0, 1}, "1.00e3"},
        {{2.8, 4}, "2.80e6"},      {{12.5, 46}, "1.25e49"}, {{999.999, 1}, "1.00e6"},
        {{1.2345, 43}, "1.23e45"}, {{0.0, 0}, "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::Abbreviate(c.number), c.expected)
            << c.number.value << "," << c.number.exponent;
    }
}

TEST(NotationTest, TheSwitchRedrawsEveryNumberAndIsKeptAcrossARestart) {
    MainSceneRun run;
    MineItem& mine = *GameController::instance->mine(0);
    mine.AddProduct(GeneralMath(2.8, 4));
    EXPECT_EQ(run.TextOf("mineContainer/0/amount"), "2.80M");
    EXPECT_EQ(run.store().notation(), 0);

    ASSERT_TRUE(run.Tap("OpenSettings").clicked);
    EXPECT_EQ(run.TextOf("notationButton/sample"), "1.23M");
    ASSERT_TRUE(run.Tap("notationButton").clicked);
    EXPECT_EQ(run.TextOf("notationButton/sample"), "1.23e6");
    EXPECT_EQ(run.TextOf("mineContainer/0/amount"), "2.80e6");
    EXPECT_EQ(run.ReadSaved<int>("notation"), 1);

    run.Restart();
    EXPECT_EQ(run.TextOf("mineContainer/0/amount"), "2.80e6");
    // The expected text is built under the notation in force, so the check does not depend on what
    // the upgrade costs.
    EXPECT_EQ(run.TextOf("mineContainer/0/clickCost"),
              Utilities::Abbreviate(GameController::instance->mine(0)->clickUpgradeCost()));
    EXPECT_EQ(Utilities::notation(), NumberNotation::Scientific);

    // Tests the way back and also leaves the global notation at letters for the tests that follow.
    ASSERT_TRUE(run.Tap("OpenSettings").clicked);
    ASSERT_TRUE(run.Tap("notationButton").clicked);
    EXPECT_EQ(run.TextOf("mineContainer/0/amount"), "2.80M");
    run.Restart();
    EXPECT_EQ(run.TextOf("mineContainer/0/amount"), "2.80M");
    EXPECT_EQ(run.ReadSaved<int>("notation"), 0);
}

// The legend beside the switch agrees with what the numbers show: 1.00q is 10 to the 15th.
TEST(NotationTest, TheSettingsLegendSaysWhatEachLetterStandsFor) {
    MainSceneRun run;
    const std::string legend = run.TextOf("suffixLegend");
    struct Case {
        GeneralMath one;
        const char* suffix;
        const char* entry;
    };
    // The power in each entry is the exponent plus 2, so 13 gives 10 to the 15th. Case matters: q
    // is 10 to the 15th and Q is 10 to the 18th.
    const Case cases[] = {
        {{1.0, 1}, "K", "K = 10\u00b3"},        {{1.0, 13}, "q", "q = 10\u00b9\u2075"},
        {{1.0, 16}, "Q", "Q = 10\u00b9\u2078"}, {{1.0, 31}, "d", "d = 10\u00b3\u00b3"},
        {{1.0, 37}, "D", "D = 10\u00b3\u2079"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::Abbreviate(c.one), std::string("1.00") + c.suffix);
        EXPECT_NE(legend.find(c.entry), std::string::npos) << c.entry << " in " << legend;
    }
}
