/*
 * Builds the bar along the top of the screen and records in MainViews the views that are used
 * after building. BuildTopBar makes the bar and its upper row, then fills that row from left to
 * right with the gold, the buy amount, the diamond and the settings control. WireTopBar reads the
 * button recorded there, so it has to run after BuildTopBar.
 */
#include "game/scenes/main/TopBar.h"

#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/economy/BuyAmount.h"
#include "game/scenes/main/Widgets.h"

using namespace widgets;

namespace {

void BuildGold(MainViews& views, View& bar, const Content& content) {
    View& slot = Panel(bar, "gold", {-300.0f, 0.0f}, {400.0f, 120.0f}, RowColor,
                       content.ScreenPicture("rowBackground"));
    views.goldText = &Label(slot, "goldText", {-30.0f, 0.0f}, {300.0f, 100.0f}, 64.0f, GoldColor,
                            TextAlignment::Right);
    // The number's box ends at -30 + 150 = 120 and the icon's begins at 155 - 35 = 120, so the
    // right-aligned amount grows leftwards and never runs under the icon.
    Label(slot, "goldIcon", {155.0f, 0.0f}, {70.0f, 100.0f}, 64.0f, GoldColor,
          TextAlignment::Center, Text::CurrencyIcon);
}

void BuildBuyAmount(MainViews& views, View& bar, const Content& content) {
    View& selector = Box(bar, "BuyAmount", {110.0f, 0.0f}, {220.0f, 120.0f});
    // Position and size are left empty because Stretch overwrites both.
    View& button = Stretch(
        Panel(selector, "Click", {}, {}, Color{}, content.ScreenPicture("buyAmountButton")));
    button.AddButton();
    views.buyAmountButton = &button;
    views.buyAmountText = &Stretch(Label(button, "buyAmountText", {}, {}, 60.0f));
}

// Locked until the shop sells it; the diamond component makes it pressable once bought.
void BuildDiamond(MainViews& views, View& bar, const Content& content) {
    View& holder = Box(bar, "Diamond", {320.0f, 0.0f}, {150.0f, 150.0f});
    View& diamond = Stretch(Panel(holder, "Click", {}, {}, Color{}, content.diamond.lockedSprite));
    diamond.AddButton().interactable = false;
    views.diamond = &diamond;
    views.diamondLock = &Picture(diamond, "diamondLock", {48.0f, -48.0f}, {64.0f, 64.0f},
                                 content.ScreenPicture("lockCover"));
}

} // namespace

void BuildTopBar(MainViews& views, const Content& content) {
    // Without a canvas the bar hangs directly under the root.
    View& parent = views.canvas != nullptr ? *views.canvas : *views.root;
    View& bar = parent.CreateChild("topBar");
    // The anchors span the parent's top edge, so a width of 0 means the parent's full width.
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.5f, 1.0f}).SetSize({0.0f, TopBarHeight});
    bar.AddImage().color = BarColor;
    View& row = bar.CreateChild("topRow");
    // The row takes the top 210 of the bar's 340 units and leaves the lower 130 to the mission.
    row.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f})
        .SetPivot({0.5f, 1.0f})
        .SetSize({0.0f, TopBarRowHeight});
    BuildGold(views, row, content);
    BuildBuyAmount(views, row, content);
    BuildDiamond(views, row, content);
    View& settings = Panel(row, "OpenSettings", {465.0f, 0.0f}, {120.0f, 120.0f}, Color{},
                           content.ScreenPicture("settingsButton"));
    settings.AddButton();
    views.openSettingsButton = &settings;
    views.topBar = &bar;
}

void WireTopBar(const MainViews& views, BuyAmount& buyAmount) {
    // The listener keeps a reference, so buyAmount has to outlive the button's presses.
    views.buyAmountButton->AddButton().AddListener([&buyAmount] { buyAmount.Click(); });
}
