/*
 * Builds the control that opens the statistics page and the hidden page itself, and connects both
 * to Statistics. The value labels are made without text and handed over through `statisticsViews`,
 * while the age names are filled by the language wiring. Rows are laid from the top down with one
 * running height, so a count added to the table moves everything after it. Wiring needs the built
 * page and the finished list of mine rows, since it adds the tap counter only to rows present at
 * that moment.
 */
#include "game/scenes/main/StatisticsPanel.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/economy/MineViews.h"
#include "game/progression/Statistics.h"
#include "game/scenes/main/Widgets.h"

#include <string>

using namespace widgets;

namespace {

constexpr Vec2 Frame{940.0f, 1440.0f};
constexpr float RowStep = 92.0f;
// Offsets from the row's centre. Values are 200 wide, so the run column spans 50 to 250 and the
// next one starts at 250; names are 400 wide and end at -30.
constexpr float NameX = -230.0f;
constexpr float RunX = 150.0f;
constexpr float AllX = 350.0f;

// One row: the caption, then a value for each column asked for.
View& Row(MainViews& views, View& frame, const std::string& name, const std::string& key, float y) {
    View& row = Box(frame, name, {0.0f, y}, {Frame.x - 60.0f, RowStep});
    FixedLabel(views.fixedTexts, row, "caption", key, {NameX, 0.0f}, {400.0f, 80.0f}, 40.0f,
               TextAlignment::Left);
    return row;
}

View* Value(View& row, const std::string& name, float x) {
    return &Label(row, name, {x, 0.0f}, {200.0f, 80.0f}, 36.0f, GoldColor, TextAlignment::Right);
}

} // namespace

void BuildStatisticsPanel(MainViews& views, const Content& content) {
    View& open = Panel(*views.profile, "OpenStatistics", {-230.0f, -212.0f}, {480.0f, 86.0f},
                       Color{}, content.ScreenPicture("wideButton"));
    open.AddButton();
    FixedLabel(views.fixedTexts, open, "caption", "Statistics", {}, {440.0f, 80.0f}, 44.0f);
    views.openStatistics = &open;

    View& panel = Stretch(
        Panel(*views.canvas, "statistics", {}, {}, DimmerColor, content.ScreenPicture("dimmer")));
    panel.Hide();
    View& frame =
        Panel(panel, "frame", {}, Frame, PanelColor, content.ScreenPicture("panelBackground"));
    FixedLabel(views.fixedTexts, frame, "title", "Statistics", {0.0f, 630.0f}, {700.0f, 100.0f},
               64.0f);
    View& close = Panel(frame, "CloseStatistics", {Frame.x * 0.5f - 70.0f, Frame.y * 0.5f - 70.0f},
                        {110.0f, 110.0f}, Color{}, content.ScreenPicture("closeButton"));
    close.AddButton();
    frame.AddDismissable().closeControl = &close;
    views.closeStatistics = &close;

    // Same width and offsets as the rows below, which keeps each heading over its column.
    View& heads = Box(frame, "heads", {0.0f, 520.0f}, {Frame.x - 60.0f, RowStep});
    FixedLabel(views.fixedTexts, heads, "run", "This run", {RunX, 0.0f}, {200.0f, 70.0f}, 34.0f,
               TextAlignment::Right);
    FixedLabel(views.fixedTexts, heads, "all", "In all", {AllX, 0.0f}, {200.0f, 70.0f}, 34.0f,
               TextAlignment::Right);

    // A reference, so what is added below lands in the shared views.
    Statistics::Views& shown = views.statisticsViews;
    shown.panel = &panel;
    // The order here sets the order of `runs` and `alls`: index 0 is taps, 1 time, 2 products, 3
    // gold.
    const struct {
        const char* name;
        const char* key;
    } counts[] = {{"taps", "Taps"},
                  {"time", "Time played"},
                  {"products", "Products made"},
                  {"gold", "Gold made"}};
    float y = 430.0f;
    for (const auto& count : counts) {
        View& row = Row(views, frame, count.name, count.key, y);
        shown.runs.push_back(Value(row, "run", RunX));
        shown.alls.push_back(Value(row, "all", AllX));
        y -= RowStep;
    }
    shown.reincarnations =
        Value(Row(views, frame, "reincarnations", "Reincarnations", y), "all", AllX);
    // The counts sit at 430, 338, 246 and 154 and the reincarnations at 62, so the title lands at
    // -66.8 and the first age at -158.8.
    y -= RowStep * 1.4f;
    FixedLabel(views.fixedTexts, frame, "agesTitle", "Best time to each age", {0.0f, y},
               {Frame.x - 80.0f, 80.0f}, 44.0f);
    // As high as the frame and centred on it, so `y` goes on meaning the same inside it.
    View& ages = Box(frame, "ages", {}, {Frame.x - 60.0f, Frame.y});
    for (int age = 0; age < content.AgeLength(); ++age) {
        y -= RowStep;
        View& row = Box(ages, std::to_string(age), {0.0f, y}, {Frame.x - 60.0f, RowStep});
        shown.ageNames.push_back(&Label(row, "name", {NameX, 0.0f}, {400.0f, 80.0f}, 40.0f,
                                        TextColor, TextAlignment::Left));
        shown.ageTimes.push_back(Value(row, "time", AllX));
    }
}

void WireStatistics(const MainViews& views, const Content& content, Statistics& statistics,
                    Language& language) {
    views.openStatistics->AddButton().AddListener([&statistics] { statistics.Open(); });
    views.closeStatistics->AddButton().AddListener([&statistics] { statistics.Close(); });
    for (const MineViews& row : views.mineRows) {
        row.click->AddButton().AddListener([&statistics] { statistics.Tap(); });
    }
    LanguageTexts names;
    // `at` throws if the content names fewer ages than the page has rows.
    for (std::size_t age = 0; age < views.statisticsViews.ageNames.size(); ++age) {
        names.emplace_back(views.statisticsViews.ageNames[age], content.ageNames.at(age));
    }
    FollowLanguage(language, names);
}
