#pragma once

#include "app/Options.h"

#include <iosfwd>
#include <string>
#include <vector>

class Engine;
class Session;

// Plays the game headless as a kind of player would, to keep the balance honest: it taps the
// mine that holds progress back, buys what pays best, opens and upgrades the age items, and
// notes the game time of each milestone. Nothing here changes the game's rules: it presses
// what a player presses, through the same operations the buttons call.
class PacingBot {
  public:
    enum class Style {
        Active, // taps three times a second, all the time
        Casual, // taps in short bursts between looks elsewhere
        Idle,   // looks in for a couple of minutes, then leaves the game for half an hour
        Plain,  // taps the newest mine three times a second and presses every lit button
    };
    struct Milestone {
        double seconds = 0.0; // game time from the first start
        std::string text;     // "mine 1 Forest", "age 0 Stone Age", "item 0.2 Hunting Camp"
    };
    // Progress at a moment: how many producers are open, and how far the unlock chain got.
    struct Sample {
        double seconds = 0.0;
        int producers = 0;
        int age = -1;
    };
    struct Report {
        std::vector<Milestone> milestones;
        std::vector<Sample> samples;
        double seconds = 0.0;
    };

    // Parses "active", "casual", "idle" or "plain"; false for anything else.
    static bool ParseStyle(const std::string& text, Style& style);

    // options.dataDir empty: a fresh temporary folder, removed afterwards. Without
    // reincarnation the bot plays one run, for the balance of a single run.
    PacingBot(const Options& options, Style style, bool reincarnates = true);

    // Plays `minutes` of game time from a new game and returns what happened when.
    Report Play(double minutes);

    // "1:02:03" or "2:03".
    static std::string GameTime(double seconds);
    static void PrintTimeline(const Report& report, std::ostream& out);

  private:
    class Player;

    Options options;
    Style style;
    bool reincarnates;
};
