/*
 * Builds a scrolling list with a heading, an empty container and one hidden row template, and
 * records the container and template in the collection views for the manager that fills the list.
 * Wiring is a second step that walks the finished rows, so it has to run after the manager has
 * made them; a row added later would not get its captions registered with the language.
 */
#include "game/scenes/main/CollectionsPanel.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"
#include "game/shell/Language.h"

#include <string>

using namespace widgets;

namespace {

constexpr float RowWidth = 1000.0f;
constexpr float RowHeight = 300.0f;

// The row's captions, screen texts that each copy of the row follows.
constexpr const char* CollectKey = "Collect";
constexpr const char* CollectedKey = "Collected";

// The template hangs under the holder beside the container, not inside it, so the walk over the
// container's children never meets it.
View& BuildRowTemplate(View& holder, const Content& content) {
    View& row = Panel(holder, "itemTemplate", {}, {RowWidth, RowHeight}, RowColor,
                      content.ScreenPicture("rowBackground"));
    row.SetAnchor({0.5f, 1.0f});
    Picture(row, "icon", {-390.0f, 40.0f}, {170.0f, 170.0f}, {});
    Label(row, "nameText", {-90.0f, 95.0f}, {400.0f, 80.0f}, 48.0f, TextColor, TextAlignment::Left);
    Label(row, "rewardText", {310.0f, 95.0f}, {300.0f, 80.0f}, 48.0f, GoldColor,
          TextAlignment::Right);
    View& pieces = Box(row, "pieceIcons", {70.0f, -40.0f}, {560.0f, 140.0f});
    for (int i = 0; i < 4; ++i) {
        // Centres step by 140 from -210: -210, -70, 70 and 210. With cells 120 wide that leaves
        // gaps of 20 and keeps the group, from -270 to 270, inside the 560 wide box.
        Panel(pieces, std::to_string(i), {-210.0f + 140.0f * static_cast<float>(i), 0.0f},
              {120.0f, 120.0f}, Color{}, {})
            .image->raycastTarget = false;
    }
    View& collect = Panel(row, "collect", {-390.0f, -105.0f}, {200.0f, 80.0f}, Color{},
                          content.ScreenPicture("collectButton"));
    collect.AddButton();
    Stretch(Label(collect, "caption", {}, {}, 38.0f, TextColor, TextAlignment::Center, CollectKey));
    // Same place and size as the collect button, so the two must not show together.
    View& collected = Picture(row, "collected", {-390.0f, -105.0f}, {200.0f, 80.0f},
                              content.ScreenPicture("collectedMark"));
    Stretch(Label(collected, "caption", {}, {}, 34.0f, ButtonColor, TextAlignment::Center,
                  CollectedKey));
    row.Hide();
    return row;
}

} // namespace

void BuildCollectionsPanel(MainViews& views, const Content& content) {
    View& panel = *views.collections;
    Stretch(Panel(panel, "collectionsBackground", {}, {}, PanelColor,
                  content.ScreenPicture("panelBackground")));
    View& viewport = panel.CreateChild("collectionsList");
    // Stretched over the panel, then shortened by the top bar's height and moved down by half of
    // it: the bottom edge stays on the panel's bottom while the top edge ends just under the bar.
    viewport.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f})
        .SetPosition({0.0f, -TopBarHeight * 0.5f})
        .SetSize({0.0f, -TopBarHeight});
    View& holder = ScrollContent(viewport, "CollectionManager", 24.0f, 30.0f);
    View& heading = FixedLabel(views.fixedTexts, holder, "collectionsHeading", "Collections", {},
                               {RowWidth, 90.0f}, 56.0f);
    heading.SetAnchor({0.5f, 1.0f});
    View& container = Column(holder, "container", RowWidth, 24.0f);
    views.collectionViews.container = &container;
    views.collectionViews.itemTemplate = &BuildRowTemplate(holder, content);
}

void WireCollectionsPanel(const MainViews& views, Language& language) {
    const View& container = *views.collectionViews.container;
    for (int i = 0; i < container.childCount(); ++i) {
        const View& row = *container.GetChild(i);
        // Both captions share the name "caption", so each is looked up through its own parent; a
        // search from the row could not tell them apart.
        language.AddFixedText(*row.Find("collect")->Find("caption"), CollectKey);
        language.AddFixedText(*row.Find("collected")->Find("caption"), CollectedKey);
    }
}
