/*
 * Turns a bot report into a chart built of panels and labels. BuildBotPlot first finds the ranges
 * of time and producers, lets Axes draw the grid for them, then walks the samples for points and
 * age lines and the milestones for the list underneath. Both passes place things through At, so
 * they must scale by the same two ranges.
 */
#include "app/BotPlot.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "game/scenes/main/Widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace widgets;

namespace {

constexpr Vec2 ChartSize{900.0f, 1000.0f};
constexpr Vec2 ChartCentre{40.0f, 240.0f}; // room on the left for the counts
constexpr Color GridColor{80, 64, 52, 255};
constexpr Color LineColor{120, 200, 255, 255};

// A point of the chart, from its fractions of the axes.
Vec2 At(float x, float y) {
    // Fractions 0 to 1 span the chart: (0, 0) gives (-410, -260) and (1, 1) gives (490, 740).
    // Values a little outside that range place labels beside the axes.
    return {ChartCentre.x + (x - 0.5f) * ChartSize.x, ChartCentre.y + (y - 0.5f) * ChartSize.y};
}

// Round steps of the time axis: ten minutes, an hour or more.
double TimeStep(double seconds) {
    // Takes the first step that cuts the time into at most eight parts: for 3600 seconds, 300
    // gives 12 and is passed over, 600 gives 6 and is used.
    for (const double step : {60.0, 300.0, 600.0, 1800.0, 3600.0, 7200.0, 14400.0}) {
        if (seconds / step <= 8.0) {
            return step;
        }
    }
    return 28800.0;
}

// Both seconds and most are divisors here and must be above zero; BuildBotPlot raises each to at
// least 1.
void Axes(View& root, double seconds, int most) {
    Panel(root, "xAxis", At(0.5f, 0.0f), {ChartSize.x, 4.0f}, TextColor);
    Panel(root, "yAxis", At(0.0f, 0.5f), {4.0f, ChartSize.y}, TextColor);
    const double step = TimeStep(seconds);
    for (double t = step; t <= seconds; t += step) {
        const auto x = static_cast<float>(t / seconds);
        Panel(root, "grid", At(x, 0.5f), {2.0f, ChartSize.y}, GridColor);
        // A label at the axis's end would run off the picture: it ends a little past the axis.
        const bool atEnd = x > 0.95f;
        Vec2 at = At(x, -0.04f);
        at.x -= atEnd ? 60.0f : 0.0f;
        Label(root, "time", at, {160.0f, 40.0f}, 28.0f, DimTextColor,
              atEnd ? TextAlignment::Right : TextAlignment::Center, PacingBot::GameTime(t));
    }
    // Integer division gives 0 when most is below 8, and max keeps the loop moving. With most at
    // 20 the step is 2, so the labels run 0, 2, 4 up to 20.
    for (int count = 0; count <= most; count += std::max(1, most / 8)) {
        const float y = static_cast<float>(count) / static_cast<float>(most);
        Label(root, "count", At(-0.06f, y), {100.0f, 40.0f}, 28.0f, DimTextColor,
              TextAlignment::Right, std::to_string(count));
    }
}

} // namespace

std::unique_ptr<View> BuildBotPlot(const PacingBot::Report& report, const std::string& title) {
    auto root = std::make_unique<View>("botPlot");
    root->SetSize({ReferenceWidth, ReferenceHeight});
    Stretch(Panel(*root, "background", {}, {}, BarColor));
    Label(*root, "title", {0.0f, 880.0f}, {1000.0f, 70.0f}, 48.0f, TextColor, TextAlignment::Center,
          title);
    Label(*root, "yCaption", {0.0f, 820.0f}, {1000.0f, 44.0f}, 30.0f, DimTextColor,
          TextAlignment::Center, "producers open (mines and age items) over game time");
    const double seconds = std::max(report.seconds, 1.0);
    int most = 1;
    for (const PacingBot::Sample& sample : report.samples) {
        most = std::max(most, sample.producers);
    }
    Axes(*root, seconds, most);
    // Samples taken before any age opened carry -1, so the first line appears with age 0.
    int age = -1;
    float lastMark = -1.0f; // where the last age's caption went: close ones share it
    float listY = -380.0f;
    for (const PacingBot::Sample& sample : report.samples) {
        const auto x = static_cast<float>(sample.seconds / seconds);
        const float y = static_cast<float>(sample.producers) / static_cast<float>(most);
        Panel(*root, "point", At(x, y), {8.0f, 8.0f}, LineColor);
        if (sample.age > age) {
            age = sample.age;
            Panel(*root, "ageLine", At(x, 0.5f), {3.0f, ChartSize.y}, GoldColor);
            // Measured from the last caption, not the last line: 90 units is a tenth of the time
            // axis, so in a ten-minute run ages within a minute of it get a line but no caption.
            if (lastMark < 0.0f || (x - lastMark) * ChartSize.x > 90.0f) {
                Label(*root, "ageMark", At(x, 1.02f), {120.0f, 36.0f}, 26.0f, GoldColor,
                      TextAlignment::Center, "age " + std::to_string(age));
                lastMark = x;
            }
        }
    }
    for (const PacingBot::Milestone& milestone : report.milestones) {
        const bool listed = milestone.text.rfind("age ", 0) == 0 ||
                            milestone.text.rfind("prestige", 0) == 0 ||
                            milestone.text.rfind("mine ", 0) == 0;
        // Rows start at -380 and step down by 42, so 13 fit, the last at -884; later milestones
        // are left out.
        if (listed && listY > -920.0f) {
            Label(*root, "milestone", {0.0f, listY}, {900.0f, 40.0f}, 30.0f, TextColor,
                  TextAlignment::Left,
                  PacingBot::GameTime(milestone.seconds) + "   " + milestone.text);
            listY -= 42.0f;
        }
    }
    return root;
}
