#pragma once

#include "app/Options.h"
#include "app/PacingBot.h"

#include <functional>
#include <iosfwd>
#include <string>

class View;

// Draws a view tree of the reference screen into a PNG; false with a reason in error.
using PlotRenderer =
    std::function<bool(const View& root, const std::string& file, std::string& error)>;

// `eraforge bot --minutes N --style S [--plot FILE.png] [--no-reincarnation]`: plays and
// prints the timeline; the plot needs a renderer (the SDL build's). Returns the exit code.
struct BotRequest {
    double minutes = 10.0;
    std::string style = "active";
    std::string plot;         // empty: no plot
    bool reincarnates = true; // false: one run, without the prestige resets
};
int RunBot(const Options& options, const BotRequest& request, std::ostream& out, std::ostream& err,
           const PlotRenderer& render = {});
