#include "game/scenes/main/Navigation.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"

#include <string>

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
void BuildShop(MainViews& views, View& canvas) {
    View& shop = canvas.CreateChild("shop");
    shop.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f})
        .SetPosition({0.0f, MenuHeight * 0.5f})
        .SetSize({0.0f, -MenuHeight});
    shop.Hide();
    views.shop = &shop;
}

void MenuButton(View& menu, const std::string& name, float x, const std::string& picture) {
    View& button = Panel(menu, name, {x, 0.0f}, {300.0f, 190.0f}, RowColor);
    button.AddButton();
    Picture(button, "icon", {}, {150.0f, 150.0f}, picture);
}

void BuildMenu(View& canvas, const Content& content) {
    View& menu = canvas.CreateChild("bottomMenu");
    menu.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f}).SetPivot({0.5f, 0.0f}).SetSize({0.0f, MenuHeight});
    menu.AddImage().color = BarColor;
    MenuButton(menu, "MenuButtonClick0", -340.0f, content.ScreenPicture("minesScreenButton"));
    MenuButton(menu, "MenuButtonClick1", 0.0f, content.ScreenPicture("agesScreenButton"));
    MenuButton(menu, "ToggleShop", 340.0f, content.ScreenPicture("shopButton"));
}

} // namespace

void BuildNavigation(MainViews& views, const Content& content) {
    View& canvas = Stretch(views.root->CreateChild("canvas"));
    views.canvas = &canvas;
    BuildStrip(views, canvas);
    BuildShop(views, canvas);
    BuildMenu(canvas, content);
}
