#include "game/scenes/main/Navigation.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"

#include <iterator>
#include <string>
#include <utility>

using namespace widgets;

namespace {

// The strip is anchored at its left edge, half way up, two screens wide: screen i sits i
// screen widths to the right of where the strip starts.
View& BuildStrip(MainViews& views, View& canvas) {
    View& middle = canvas.CreateChild("middle");
    middle.SetAnchor({0.0f, 0.5f})
        .SetPivot({0.0f, 0.5f})
        .SetSize({2.0f * ReferenceWidth, ReferenceHeight});
    View& mines = middle.CreateChild("minesScreen");
    mines.SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    View& ages = middle.CreateChild("agesScreen");
    ages.SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    views.middle = &middle;
    views.minesScreen = &mines;
    views.agesScreen = &ages;
    return middle;
}

// Over the screens and under the menu, so the menu still closes it; its builder fills it.
View* BuildPanel(View& canvas, const std::string& name) {
    View& panel = canvas.CreateChild(name);
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f})
        .SetPosition({0.0f, MenuHeight * 0.5f})
        .SetSize({0.0f, -MenuHeight});
    panel.Hide();
    return &panel;
}

void BuildPanels(MainViews& views, View& canvas) {
    views.shop = BuildPanel(canvas, "shop");
    views.wheel = BuildPanel(canvas, "wheel");
    views.collections = BuildPanel(canvas, "collections");
    views.profile = BuildPanel(canvas, "profile");
}

// The menu's controls, named after what they call, with their pictures' roles, left to right.
const std::pair<const char*, const char*> MenuButtons[] = {
    {"MenuButtonClick0", "minesScreenButton"},
    {"MenuButtonClick1", "agesScreenButton"},
    {"ToggleShop", "shopButton"},
    {"ToggleWheel", "wheelButton"},
    {"ToggleCollections", "collectionsButton"},
    {"ToggleProfile", "profileButton"}};

View& BuildMenu(View& canvas, const Content& content) {
    View& menu = canvas.CreateChild("bottomMenu");
    menu.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f}).SetPivot({0.5f, 0.0f}).SetSize({0.0f, MenuHeight});
    menu.AddImage().color = BarColor;
    const float width = ReferenceWidth / static_cast<float>(std::size(MenuButtons));
    float x = (width - ReferenceWidth) * 0.5f;
    for (const auto& [name, role] : MenuButtons) {
        View& button = Panel(menu, name, {x, 0.0f}, {width - 14.0f, 190.0f}, RowColor);
        button.AddButton();
        Picture(button, "icon", {}, {130.0f, 130.0f}, content.ScreenPicture(role));
        // Under the icon of the screen shown, or of the panel open.
        View& mark = Panel(button, "mark", {0.0f, -84.0f}, {width - 60.0f, 14.0f}, GoldColor);
        mark.image->raycastTarget = false;
        mark.Hide();
        x += width;
    }
    return menu;
}

} // namespace

void BuildNavigation(MainViews& views, const Content& content) {
    View& canvas = Stretch(views.root->CreateChild("canvas"));
    views.canvas = &canvas;
    BuildStrip(views, canvas);
    BuildPanels(views, canvas);
    View& menu = BuildMenu(canvas, content);
    // Each panel's own menu button closes it, for Escape and for a tap on the menu's bar too.
    const std::pair<View*, const char*> closers[] = {{views.shop, "ToggleShop"},
                                                     {views.wheel, "ToggleWheel"},
                                                     {views.collections, "ToggleCollections"},
                                                     {views.profile, "ToggleProfile"}};
    for (const auto& [panel, control] : closers) {
        panel->AddDismissable().closeControl = menu.Find(control);
    }
}
