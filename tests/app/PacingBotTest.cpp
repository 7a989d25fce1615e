#include "app/PacingBot.h"

#include "app/BotCommand.h"
#include "app/BotPlot.h"
#include "engine/ui/View.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// When the first milestone whose text starts with `prefix` came; -1 when none did.
double FirstTime(const PacingBot::Report& report, const std::string& prefix) {
    for (const PacingBot::Milestone& milestone : report.milestones) {
        if (milestone.text.rfind(prefix, 0) == 0) {
            return milestone.seconds;
        }
    }
    return -1.0;
}

} // namespace

// The balance's first steps on the shipped content, played by the active bot: a few minutes
// of game time, so a change of content that breaks them shows here.
TEST(PacingBotTest, AnActivePlayerOpensTheSecondMineAndTheFirstAgeInTime) {
    const PacingBot::Report report = PacingBot(Options{}, PacingBot::Style::Active).Play(7.0);
    const double secondMine = FirstTime(report, "mine 1 ");
    const double firstAge = FirstTime(report, "age 0 ");
    EXPECT_GT(secondMine, 0.0);
    EXPECT_LE(secondMine, 60.0);
    EXPECT_GE(firstAge, 3 * 60.0);
    EXPECT_LE(firstAge, 6 * 60.0);
    EXPECT_GE(FirstTime(report, "item 0.0 "), firstAge);
    // It collects its missions, the first within two minutes.
    const double firstMission = FirstTime(report, "mission 1 of level 0 ");
    EXPECT_GT(firstMission, 0.0);
    EXPECT_LE(firstMission, 2 * 60.0);
    // Milestones come in the order of their game times, each once.
    for (std::size_t i = 1; i < report.milestones.size(); ++i) {
        EXPECT_LE(report.milestones[i - 1].seconds, report.milestones[i].seconds);
        EXPECT_NE(report.milestones[i - 1].text, report.milestones[i].text);
    }

    const auto plot = BuildBotPlot(report, "test");
    int points = 0;
    for (int i = 0; i < plot->childCount(); ++i) {
        points += plot->GetChild(i)->name == "point" ? 1 : 0;
    }
    EXPECT_EQ(points, static_cast<int>(report.samples.size()));
}

// The player who presses whatever is lit, most players: the second mine within two minutes and
// the first age within eight.
TEST(PacingBotTest, APlainPlayerOpensTheSecondMineAndTheFirstAgeInTime) {
    const PacingBot::Report report = PacingBot(Options{}, PacingBot::Style::Plain).Play(9.0);
    const double secondMine = FirstTime(report, "mine 1 ");
    const double firstAge = FirstTime(report, "age 0 ");
    EXPECT_GT(secondMine, 0.0);
    EXPECT_LE(secondMine, 2 * 60.0);
    EXPECT_GT(firstAge, secondMine);
    EXPECT_LE(firstAge, 8 * 60.0);
}

TEST(PacingBotTest, TheCommandRefusesWhatItCannotDo) {
    std::ostringstream out;
    std::ostringstream err;
    const auto request = [](double minutes, const std::string& style, const std::string& plot) {
        BotRequest made;
        made.minutes = minutes;
        made.style = style;
        made.plot = plot;
        return made;
    };
    EXPECT_EQ(RunBot(Options{}, request(1.0, "frantic", ""), out, err), 2);
    EXPECT_NE(err.str().find("active, casual, idle or plain"), std::string::npos);
    EXPECT_EQ(RunBot(Options{}, request(0.0, "active", ""), out, err), 2);
    EXPECT_EQ(RunBot(Options{}, request(1.0, "active", "plot.png"), out, err), 2); // no renderer
    EXPECT_EQ(RunBot(Options{}, request(1.0, "casual", ""), out, err), 0);
    EXPECT_NE(out.str().find("0:00  mine 0 Stone Quarry"), std::string::npos);
    EXPECT_NE(out.str().find("1:00  end"), std::string::npos);
}
