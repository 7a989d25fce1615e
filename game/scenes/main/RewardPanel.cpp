#include "game/scenes/main/RewardPanel.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/progression/RewardOpener.h"
#include "game/scenes/main/Widgets.h"

using namespace widgets;

namespace {

constexpr Vec2 CellSize{190.0f, 250.0f};
// Darker than the popups' dimmer: the prizes are all there is to look at.
constexpr Color Backdrop{16, 11, 8, 240};

View& BuildCellTemplate(View& panel, const Content& content) {
    View& cell = Panel(panel, "itemTemplate", {}, CellSize, RowColor,
                       content.ScreenPicture("rowBackground"));
    // A prize is only there to look at, so its background takes no presses.
    cell.image->raycastTarget = false;
    Picture(cell, "itemImage", {0.0f, 25.0f}, {160.0f, 160.0f}, {});
    Label(cell, "quantity", {0.0f, -90.0f}, {180.0f, 60.0f}, 48.0f, GoldColor);
    cell.Hide();
    return cell;
}

} // namespace

void BuildRewardPanel(MainViews& views, const Content& content) {
    View& panel = Stretch(Panel(*views.root, "RewardOpener", {}, {}, Backdrop));
    panel.AddPanelGroup();
    panel.Hide();
    Picture(panel, "glow", {0.0f, 100.0f}, {900.0f, 900.0f}, content.ScreenPicture("rewardGlow"));
    FixedLabel(views.fixedTexts, panel, "title", "Your prizes", {0.0f, 500.0f}, {900.0f, 120.0f},
               72.0f);
    // One row of cells, as wide as they are and centred, so a single prize sits in the middle.
    View& container = Box(panel, "rewardContainer", {0.0f, 100.0f}, {0.0f, CellSize.y});
    LayoutGroup& row = container.AddLayoutGroup();
    row.direction = LayoutDirection::Horizontal;
    row.spacing = 10.0f;
    row.fitContent = true;
    View& collect = Panel(panel, "collect", {0.0f, -420.0f}, {420.0f, 140.0f}, Color{},
                          content.ScreenPicture("collectButton"));
    collect.AddButton();
    views.fixedTexts.emplace_back(&Stretch(Label(collect, "caption", {}, {}, 60.0f)), "Collect");
    // Back collects, once the prizes have all popped in and the control shows.
    panel.AddDismissable().closeControl = &collect;
    views.rewardOpenerPanel = &panel;
    views.rewardContainer = &container;
    views.rewardItemTemplate = &BuildCellTemplate(panel, content);
    views.rewardCollect = &collect;
}

void WireRewardPanel(const MainViews& views, RewardOpener& opener) {
    views.rewardCollect->AddButton().AddListener([&opener] { opener.CollectRewards(); });
}
