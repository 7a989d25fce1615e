/*
 * Builds the views of the missions: the bar along the bottom of the top bar, the panel on the
 * canvas, and two later additions, the prestige badge on the profile and the cover on the root.
 * The builders create a view tree and leave pointers to its parts in `MainViews`; `WireMissions`
 * and the code that fills in texts and pictures work through those pointers. `views.topBar` and
 * `views.canvas` must be set before `BuildMissionsPanel` runs. `WireMissions` also needs the
 * reincarnation popup, because it attaches to that popup's confirm button.
 */
#include "game/scenes/main/MissionsPanel.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/progression/MissionManager.h"
#include "game/progression/Reincarnation.h"
#include "game/scenes/main/Widgets.h"

#include <string>

using namespace widgets;

namespace {

constexpr float RowWidth = 1000.0f;
constexpr float RowHeight = 260.0f;
constexpr float IndicatorSize = 48.0f;
constexpr float IndicatorGap = 14.0f;
// Drawn by the Reincarnate scene's pictures.
constexpr const char* ReincarnationBadge = "reincarnateBadge";

// One pressable strip holds three alternative contents: the current mission's items, the
// reincarnation picture and the all-done bar. The last two start hidden, so a fresh bar shows the
// mission items. All three are children of `OpenMissions` and lie in the same place, so whichever
// code shows one has to hide the others.
void BuildMissionBar(MainViews& views, const Content& content) {
    View& row = views.topBar->CreateChild("missionBar");
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f})
        .SetPivot({0.5f, 0.0f})
        .SetSize({0.0f, MissionBarHeight});
    // Fully transparent and stretched over the row, so the whole width of the bar is the press
    // area, whichever content is showing.
    View& control = Stretch(Panel(row, "OpenMissions", {}, {}, Color{0, 0, 0, 0}));
    control.AddButton();
    views.openMissions = &control;

    View& items = Stretch(control.CreateChild("otherTopBarItems"));
    views.otherTopBarItems = &items;
    views.missionBanner =
        &Picture(items, "banner", {}, {1040.0f, 112.0f}, content.ScreenPicture("missionBanner"));
    // Icon, main text, words and reward are created blank; only the banner behind them gets its
    // picture here.
    views.missionIcon = &Picture(items, "icon", {-440.0f, 0.0f}, {96.0f, 96.0f}, {});
    views.missionMainText = &Label(items, "mainText", {-290.0f, 0.0f}, {180.0f, 90.0f}, 48.0f,
                                   TextColor, TextAlignment::Left);
    views.missionWords = &Label(items, "words", {55.0f, 0.0f}, {490.0f, 100.0f}, 32.0f, TextColor,
                                TextAlignment::Left);
    views.missionRewardText = &Label(items, "rewardText", {350.0f, 0.0f}, {300.0f, 90.0f}, 56.0f,
                                     GoldColor, TextAlignment::Right);

    View& reincarnation = Picture(control, "reincarnation", {}, {1040.0f, 112.0f},
                                  content.ScreenPicture("reincarnateButton"));
    FixedLabel(views.fixedTexts, reincarnation, "caption", "Reincarnate", {}, {900.0f, 90.0f},
               60.0f);
    // This is the bar's picture, kept in `views.reincarnation`; the button that performs the reset
    // is `views.reincarnateButton`, in the popup.
    reincarnation.Hide();
    views.reincarnation = &reincarnation;

    View& done =
        Picture(control, "allDoneBar", {}, {1040.0f, 112.0f}, content.ScreenPicture("bannerGreen"));
    Picture(done, "trophy", {-440.0f, 0.0f}, {96.0f, 96.0f}, content.ScreenPicture("allDone"));
    FixedLabel(views.fixedTexts, done, "caption", "Every mission done!", {40.0f, 0.0f},
               {860.0f, 90.0f}, 56.0f);
    done.Hide();
    views.allDoneBar = &done;
}

// What the panel shows once there are no missions left to offer.
void BuildAllDone(MainViews& views, View& panel, const Content& content) {
    View& done = Box(panel, "allDonePanel", {0.0f, 200.0f}, {RowWidth, 700.0f});
    Picture(done, "trophy", {0.0f, 170.0f}, {300.0f, 300.0f}, content.ScreenPicture("allDone"));
    FixedLabel(views.fixedTexts, done, "caption",
               "Every mission is done! Your people came all the way from the first stone to "
               "the stars.",
               {0.0f, -160.0f}, {900.0f, 240.0f}, 52.0f);
    done.Hide();
    views.allDonePanel = &done;
}

void BuildIndicators(MainViews& views, View& panel, const Content& content) {
    View& row = Box(panel, "indicators", {0.0f, 0.0f}, {RowWidth, IndicatorSize});
    row.SetAnchor({0.5f, 1.0f}).SetPosition({0.0f, -150.0f});
    views.indicatorRow = &row;
    const int count = content.indicatorCount;
    // Distance between the centres of two neighbouring indicators: 48 + 14 = 62.
    const float step = IndicatorSize + IndicatorGap;
    // Centres the row on x = 0. Three indicators give first = -62 and centres at -62, 0 and 62;
    // four give -93, -31, 31 and 93. Sixteen span 15 * 62 + 48 = 978 units, the most that fit in
    // `RowWidth`. With a count of zero the loop adds nothing.
    const float first = -step * static_cast<float>(count - 1) * 0.5f;
    for (int k = 0; k < count; ++k) {
        // Appended in order, so `views.indicators[k]` is the child named k as long as the list was
        // empty before this builder ran.
        views.indicators.push_back(
            &Picture(row, std::to_string(k), {first + step * static_cast<float>(k), 0.0f},
                     {IndicatorSize, IndicatorSize}, content.ScreenPicture("indicator")));
    }
}

// One row: what to reach on which producer, the progress towards it, the gold it pays and the
// button that collects it once done.
View& BuildRowTemplate(View& panel, const Content& content) {
    // The template hangs on the panel, hidden, and only its copies are meant to be seen, so each
    // copy has to be shown after it is made. Copies keep the child names given here, which makes
    // those names part of the contract with the code that fills a row.
    View& row = Box(panel, "missionItemTemplate", {}, {RowWidth, RowHeight});
    row.SetAnchor({0.5f, 1.0f});
    Stretch(Picture(row, "leftBg", {}, {}, content.ScreenPicture("missionRow")));
    Picture(row, "icon", {-390.0f, 0.0f}, {160.0f, 160.0f}, {});
    // The words may take two lines between the icon and the check.
    Label(row, "missionWords", {0.0f, 68.0f}, {580.0f, 100.0f}, 36.0f, TextColor,
          TextAlignment::Left);
    // Progress and reward share one line under the words: this label covers x from -290 to 30 and
    // the reward 80 to 280, which keeps both clear of the icon, ending at -310, and of the check,
    // starting at 305.
    Label(row, "missionText", {-130.0f, -22.0f}, {320.0f, 60.0f}, 44.0f, DimTextColor,
          TextAlignment::Left);
    Label(row, "rewardText", {180.0f, -22.0f}, {200.0f, 60.0f}, 44.0f, GoldColor,
          TextAlignment::Right);
    View& slider = Picture(row, "slider", {-30.0f, -86.0f}, {500.0f, 50.0f},
                           content.ScreenPicture("sliderBackground"));
    // The bar starts empty, so a copy shows no progress until its fill amount is set.
    Stretch(Picture(slider, "fill", {}, {}, content.ScreenPicture("sliderFill")))
        .image->fillAmount = 0.0f;
    Stretch(Label(slider, "sliderText", {}, {}, 38.0f));
    Picture(row, "checkBg", {390.0f, 0.0f}, {170.0f, 170.0f},
            content.ScreenPicture("missionCheck"));
    // Lies exactly over `checkBg` and has no picture of its own besides the tick, so the
    // background stays put while the button is what reacts.
    View& check = Box(row, "checkButton", {390.0f, 0.0f}, {170.0f, 170.0f});
    // A fresh row can't be collected; the button has to be enabled once its mission is done.
    check.AddButton().interactable = false;
    // Hollow until the mission is done: only a done row's tick is green.
    Picture(check, "tick", {}, {110.0f, 110.0f}, content.ScreenPicture("missionTickPending"));
    row.Hide();
    return row;
}

} // namespace

void BuildMissionsPanel(MainViews& views, const Content& content) {
    BuildMissionBar(views, content);

    View& panel = views.canvas->CreateChild("missions");
    // Fills the canvas between the top bar and the bottom menu. The size takes both heights off
    // the full canvas, half at each end, and the shift moves the rest into place. With a menu of
    // 200 and a top bar of 300, the panel loses 250 at each end and moves down 50, leaving 200
    // free at the bottom and 300 at the top.
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f})
        .SetPosition({0.0f, (MenuHeight - TopBarHeight) * 0.5f})
        .SetSize({0.0f, -(TopBarHeight + MenuHeight)});
    panel.Hide();
    views.missions = &panel;
    Stretch(Panel(panel, "missionsBackground", {}, {}, PanelColor,
                  content.ScreenPicture("panelBackground")));
    View& title =
        FixedLabel(views.fixedTexts, panel, "title", "Missions", {}, {900.0f, 100.0f}, 64.0f);
    title.SetAnchor({0.5f, 1.0f}).SetPosition({0.0f, -70.0f});
    // The top bar's missions control may open the reincarnation instead, so the panel closes
    // through a control of its own.
    View& close = Panel(panel, "CloseMissions", {}, {110.0f, 110.0f}, Color{},
                        content.ScreenPicture("closeButton"));
    close.SetAnchor({1.0f, 1.0f}).SetPosition({-80.0f, -70.0f});
    close.AddButton();
    panel.AddDismissable().closeControl = &close;
    BuildIndicators(views, panel, content);

    View& list = panel.CreateChild("missionList");
    // Keeps the list below the heading: 200 units shorter and moved down by 100, it starts 200
    // below the panel's top and still reaches its bottom. The title ends at 120 and the indicators
    // at 174, so a taller heading needs both numbers changed together.
    list.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f})
        .SetPosition({0.0f, -100.0f})
        .SetSize({0.0f, -200.0f});
    views.missionContainer = &ScrollContent(list, "missionContainer", 24.0f, 24.0f);
    // Parented to the panel and not to `missionContainer`, so the template is not itself one of
    // the list's rows.
    views.missionItemTemplate = &BuildRowTemplate(panel, content);
    BuildAllDone(views, panel, content);
}

// Without a profile this does nothing and leaves `profilePrestigeText` as it was, so it has to run
// after the profile panel exists.
void BuildProfilePrestige(MainViews& views) {
    if (views.profile == nullptr) {
        return;
    }
    // Level with the heading, across from the avatar's head badge: the caption over the
    // number, both clear of the badge.
    View& badge =
        Picture(*views.profile, "prestige", {420.0f, 450.0f}, {110.0f, 110.0f}, ReincarnationBadge);
    // Positions are relative to the badge, whose left edge is at -55. Both labels end at -195 +
    // 130 = -65, 10 units clear of it. The caption spans 6 to 50 in height and the number -50 to
    // 6, so they meet without overlapping.
    FixedLabel(views.fixedTexts, badge, "caption", "Prestige level", {-195.0f, 28.0f},
               {260.0f, 44.0f}, 28.0f, TextAlignment::Right);
    views.profilePrestigeText = &Label(badge, "profilePrestigeText", {-195.0f, -22.0f},
                                       {260.0f, 56.0f}, 52.0f, GoldColor, TextAlignment::Right);
}

// Hangs on the root and not on the canvas, so that it can also cover the popups, which are
// children of the root too.
void BuildProtection(MainViews& views, const Content& content) {
    // Invisible, but it takes every press.
    View& cover = Stretch(Panel(*views.root, "protection", {}, {}, Color{0, 0, 0, 0},
                                content.ScreenPicture("protection")));
    // While hidden it blocks nothing; showing it is what shuts out input.
    cover.Hide();
    views.protection = &cover;
}

// The listeners hold references to both managers, which must therefore live as long as the buttons
// can be pressed. Call it once: a second call would add the listeners again.
void WireMissions(const MainViews& views, MissionManager& missions, Reincarnation& reincarnation) {
    views.openMissions->AddButton().AddListener([&missions] { missions.OpenMissions(); });
    views.reincarnateButton->AddButton().AddListener(
        [&reincarnation] { reincarnation.Reincarnate(); });
}
