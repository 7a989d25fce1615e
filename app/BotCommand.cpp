/*
 * Checks a bot request, plays it through PacingBot, prints the timeline and, if a plot file is
 * named, hands a view tree to the renderer. A bad request returns 2 before play starts; a failed
 * render returns 1 with the timeline already printed.
 */
#include "app/BotCommand.h"

#include "app/BotPlot.h"
#include "engine/ui/View.h"

#include <ostream>

int RunBot(const Options& options, const BotRequest& request, std::ostream& out, std::ostream& err,
           const PlotRenderer& render) {
    const double minutes = request.minutes;
    const std::string& style = request.style;
    const std::string& plot = request.plot;
    PacingBot::Style parsed{};
    if (!PacingBot::ParseStyle(style, parsed)) {
        err << "eraforge: bot: --style is active, casual, idle or plain, not " << style << '\n';
        return 2;
    }
    // Negated so that NaN, which fails every comparison, is refused along with zero and negatives.
    if (!(minutes > 0.0)) {
        err << "eraforge: bot: --minutes must be above 0\n";
        return 2;
    }
    // Tested before playing, so a long run is not spent on a plot nobody can draw.
    if (!plot.empty() && !render) {
        err << "eraforge: bot: this build draws no plots\n";
        return 2;
    }
    const PacingBot::Report report = PacingBot(options, parsed, request.reincarnates).Play(minutes);
    out << "# " << style << " player, " << PacingBot::GameTime(minutes * 60.0) << " of game time\n";
    PacingBot::PrintTimeline(report, out);
    if (plot.empty()) {
        return 0;
    }
    std::string error;
    const auto root = BuildBotPlot(report, "Eraforge pacing: " + style + " player" +
                                               (request.reincarnates ? "" : ", one run"));
    if (!render(*root, plot, error)) {
        err << "eraforge: bot: " << error << '\n';
        return 1;
    }
    return 0;
}
