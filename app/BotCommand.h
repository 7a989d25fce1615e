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

// `eraforge bot --minutes N --style S [--plot FILE.png]`: plays and prints the timeline; the
// plot needs a renderer (the SDL build's). Returns the process exit code.
int RunBot(const Options& options, double minutes, const std::string& style,
           const std::string& plot, std::ostream& out, std::ostream& err,
           const PlotRenderer& render = {});
