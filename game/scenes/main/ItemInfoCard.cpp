/*
 * Builds the hidden info card, hands its parts to `ItemInfo` and connects the presses that open
 * and close it. `BuildItemInfoCard` has to run first: it sets `views.itemInfo`, which the other
 * two functions dereference and search by child name, so a renamed child must change in both
 * places. `WireItemInfoCard` also needs the age lists filled, because it visits just the cards
 * present when it runs.
 */
#include "game/scenes/main/ItemInfoCard.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"

using namespace widgets;

namespace {

constexpr Vec2 FrameSize{860.0f, 1000.0f};

} // namespace

void BuildItemInfoCard(MainViews& views, const Content& content) {
    // Without a canvas the card hangs from the root.
    View& parent = views.canvas != nullptr ? *views.canvas : *views.root;
    View& layer =
        Stretch(Panel(parent, "itemInfo", {}, {}, DimmerColor, content.ScreenPicture("dimmer")));
    layer.AddButton();
    View& frame = Panel(layer, "infoFrame", {}, FrameSize, PanelColor,
                        content.ScreenPicture("panelBackground"));
    // The frame swallows its presses: only the dimmed space around it closes the card.
    frame.AddButton();
    Picture(frame, "infoIcon", {0.0f, 330.0f}, {220.0f, 220.0f}, {});
    Label(frame, "infoName", {0.0f, 170.0f}, {780.0f, 90.0f}, 64.0f);
    FixedLabel(views.fixedTexts, frame, "makesCaption", "Makes", {0.0f, 80.0f}, {780.0f, 60.0f},
               40.0f);
    Label(frame, "infoMakes", {0.0f, 10.0f}, {780.0f, 80.0f}, 56.0f, GoldColor);
    FixedLabel(views.fixedTexts, frame, "needsCaption", "Needs for the next level", {0.0f, -80.0f},
               {780.0f, 60.0f}, 40.0f);
    TwoColumnGrid(frame, "infoNeeds", {0.0f, -250.0f}, {760.0f, 240.0f}, {370.0f, 80.0f}, 12.0f);
    // The cell's pattern hangs from the frame, not from `infoNeeds`, so it takes no place in the
    // grid.
    View& cell = Box(frame, "infoNeedTemplate", {}, {370.0f, 80.0f});
    Picture(cell, "icon", {-130.0f, 0.0f}, {70.0f, 70.0f}, {});
    Label(cell, "cost", {50.0f, 0.0f}, {260.0f, 70.0f}, 48.0f, TextColor, TextAlignment::Left);
    cell.Hide();
    // The centre lands at (360, 430); half of 110 is 55, which leaves 15 units to the frame's top
    // and right edges.
    View& close =
        Panel(frame, "CloseInfo", {FrameSize.x * 0.5f - 70.0f, FrameSize.y * 0.5f - 70.0f},
              {110.0f, 110.0f}, Color{}, content.ScreenPicture("closeButton"));
    close.AddButton();
    layer.AddDismissable().closeControl = &close;
    layer.Hide();
    views.itemInfo = &layer;
}

ItemInfo::Views ItemInfoViews(const MainViews& views) {
    View& layer = *views.itemInfo;
    return {&layer,
            layer.Find("infoIcon"),
            layer.Find("infoName"),
            layer.Find("infoMakes"),
            layer.Find("infoNeeds"),
            layer.Find("infoNeedTemplate")};
}

void WireItemInfoCard(const MainViews& views, ItemInfo& info) {
    views.itemInfo->button->AddListener([&info] { info.Close(); });
    views.itemInfo->Find("CloseInfo")->button->AddListener([&info] { info.Close(); });
    for (std::size_t age = 0; age < views.ageContents.size(); ++age) {
        const View& items = *views.ageContents[age];
        // The child index is the item number given to `Open`, so a child without an `info` view
        // still counts.
        for (int i = 0; i < items.childCount(); ++i) {
            if (View* open = items.GetChild(i)->Find("info")) {
                // The age and index are copied, but `info` is held by reference and must outlive
                // these buttons.
                open->AddButton().AddListener(
                    [&info, age, i] { info.Open(static_cast<int>(age), i); });
            }
        }
    }
}
