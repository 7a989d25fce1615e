/*
 * Checks where views land on a 1080 by 1920 screen and what a walk over the shown views passes to
 * its callback. The layout tests build a small tree, read it with ScreenRect (y down) or LocalRect
 * (y up) and compare through ExpectRect. Some then change a scale or a hidden view and read again,
 * so results must follow the tree's present state without a refresh call. The last two tests turn
 * to ForEachShown.
 */
#include "engine/ui/ViewLayout.h"

#include "engine/ui/View.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

struct AnchorCase {
    const char* what;
    RectLayout layout;
    Rect screen; // y down
};

TEST(ViewLayout, AnchorsPivotAndPositionUnderTheScreen) {
    // Each layout lists low anchor, high anchor, pivot, position and size, so reordering the
    // fields of RectLayout would change these cases. The size is added to the span between the
    // anchors: 1080 - 40 = 1040 for the margins. The bottom bar's top edge is 30 + 200 = 230 above
    // the bottom, which is 1920 - 230 = 1690 from the top.
    const AnchorCase cases[] = {
        {"default fills the parent", {}, {0, 0, 1080, 1920}},
        {"stretch with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -60}},
         {20, 30, 1040, 1860}},
        {"fixed size at the top left, positive y moves up",
         {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}},
         {10, 20, 100, 50}},
        {"bottom bar stretching across",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}},
         {0, 1690, 1080, 200}},
        {"centred with the pivot at its right edge",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {200, 100}},
         {340, 910, 200, 100}},
    };
    for (const AnchorCase& c : cases) {
        View root("root");
        View& child = root.CreateChild("child");
        child.rect = c.layout;
        // Mismatches are reported from inside ExpectRect, so this trace is what tells which case
        // failed.
        SCOPED_TRACE(c.what);
        ExpectRect(ScreenRect(child), c.screen);
    }
}

TEST(ViewLayout, NestedViewsFollowTheirParentAndItsScale) {
    View root("root");
    View& box = root.CreateChild("box").SetAnchor({0.5f, 0.5f}).SetSize({400, 400});
    View& corner = box.CreateChild("corner").SetAnchor({1, 1}).SetPivot({1, 1}).SetSize({100, 100});
    // The box spans 340 to 740 across and 760 to 1160 down. The corner shares its top right point,
    // so it starts at 740 - 100 = 640.
    ExpectRect(ScreenRect(box), {340, 760, 400, 400});
    ExpectRect(ScreenRect(corner), {640, 760, 100, 100});
    ExpectRect(LocalRect(corner), {640, 1060, 100, 100}); // parent space, y up

    // The box's scale works about its pivot (the screen centre) and carries its children.
    box.scale = {2, 2};
    // Doubling puts each edge of the box 400 from the centre, so it starts at 540 - 400 = 140. The
    // corner's right edge moves to 940, and 940 - 200 = 740. LocalRect leaves the parent's scale
    // out.
    ExpectRect(ScreenRect(box), {140, 560, 800, 800});
    ExpectRect(ScreenRect(corner), {740, 560, 200, 200});
    ExpectRect(LocalRect(corner), {640, 1060, 100, 100});
}

TEST(ViewLayout, VerticalGroupStacksActiveChildrenAndFitsItsHeight) {
    View root("root");
    View& list = root.CreateChild("list").SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
    LayoutGroup& group = list.AddLayoutGroup();
    group.spacing = 10;
    group.padding = {20, 20, 5, 5};
    group.fitContent = true;
    View& wide = list.CreateChild("wide").SetAnchors({0, 0.5f}, {1, 0.5f}).SetSize({0, 100});
    View& hidden = list.CreateChild("hidden").SetAnchor({0.5f, 0.5f}).SetSize({300, 999});
    hidden.Hide();
    View& narrow = list.CreateChild("narrow").SetAnchor({0.5f, 0.5f}).SetSize({300, 50});

    // The hidden view adds neither its height nor a gap, so one spacing separates the two rows.
    // The wide row stretches over what the padding leaves, 1080 - 20 - 20 = 1040.
    ExpectRect(ScreenRect(list), {0, 0, 1080, 5 + 100 + 10 + 50 + 5});
    ExpectRect(ScreenRect(wide), {20, 5, 1040, 100});
    ExpectRect(ScreenRect(narrow), {390, 115, 300, 50});

    hidden.Show(); // takes its place between the two
    ExpectRect(ScreenRect(narrow), {390, 5 + 100 + 10 + 999 + 10, 300, 50});
    EXPECT_FLOAT_EQ(ScreenRect(list).height, 5 + 100 + 10 + 999 + 10 + 50 + 5);
}

TEST(ViewLayout, GridAndHorizontalGroups) {
    View root("root");
    View& grid = root.CreateChild("grid").SetAnchors({0, 1}, {1, 1}).SetPivot({0, 1});
    LayoutGroup& g = grid.AddLayoutGroup();
    g.direction = LayoutDirection::Grid;
    g.columns = 3;
    g.cellSize = {200, 100};
    g.spacing = 10;
    g.fitContent = true;
    for (int i = 0; i < 4; ++i) {
        grid.CreateChild("cell");
    }
    // Cells fill a row before starting the next, stepping 200 + 10 across and 100 + 10 down. Index
    // 2 therefore starts at 420, index 3 opens the second row at 110.
    ExpectRect(ScreenRect(*grid.GetChild(2)), {420, 0, 200, 100});
    ExpectRect(ScreenRect(*grid.GetChild(3)), {0, 110, 200, 100});
    EXPECT_FLOAT_EQ(ScreenRect(grid).height, 210);

    View& row = root.CreateChild("row").SetAnchor({0, 0}).SetPivot({0, 0}).SetSize({0, 80});
    LayoutGroup& h = row.AddLayoutGroup();
    h.direction = LayoutDirection::Horizontal;
    h.spacing = 5;
    h.fitContent = true;
    row.CreateChild("a").SetAnchor({0.5f, 0.5f}).SetSize({50, 40});
    row.CreateChild("b").SetAnchors({0.5f, 0}, {0.5f, 1}).SetSize({70, 0});
    // The fitted width is 50 + 5 + 70 = 125, while the height stays at the 80 set above. Child a
    // is centred in it, 1840 + 20 = 1860; child b stretches over it.
    ExpectRect(ScreenRect(row), {0, 1840, 125, 80});
    ExpectRect(ScreenRect(*row.GetChild(0)), {0, 1860, 50, 40});
    ExpectRect(ScreenRect(*row.GetChild(1)), {55, 1840, 70, 80});
}

TEST(ViewLayout, ForEachShownSkipsHiddenSubtreesAndCarriesGroupsDown) {
    View root("root");
    View& panel = root.CreateChild("panel");
    PanelGroup& group = panel.AddPanelGroup();
    group.alpha = 0.5f;
    group.interactable = false;
    View& inner = panel.CreateChild("inner");
    inner.AddPanelGroup().alpha = 0.5f;
    inner.rotation = 30;
    inner.CreateChild("leaf").rotation = 15;
    View& gone = root.CreateChild("gone");
    gone.CreateChild("underGone");
    gone.Hide();

    std::vector<std::string> order;
    ForEachShown(root, [&](const ShownView& shown) {
        order.push_back(shown.view->name);
        if (shown.view->name == "leaf") {
            // Alphas multiply down the tree (0.5 * 0.5) and rotations add up (30 + 15), while one
            // group that is not interactable switches off everything below it.
            EXPECT_FLOAT_EQ(shown.alpha, 0.25f);
            EXPECT_FALSE(shown.interactable);
            EXPECT_FLOAT_EQ(shown.rotation, 45);
        }
    });
    EXPECT_EQ(order, (std::vector<std::string>{"root", "panel", "inner", "leaf"}));

    order.clear(); // a walk of a subtree inherits from the views above it
    ForEachShown(*inner.GetChild(0), [&](const ShownView& shown) {
        order.push_back(shown.view->name);
        EXPECT_FLOAT_EQ(shown.alpha, 0.25f);
        EXPECT_FALSE(shown.interactable);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"leaf"}));
}

} // namespace

TEST(ViewLayout, AWalkMarksTheTreeAsWalkedAndDebugBuildsRefuseChangesDuringIt) {
    View root("root");
    View& child = root.CreateChild("child");
    bool walked = false;
    ForEachShown(root, [&](const ShownView&) { walked = walked || View::walking(); });
    EXPECT_TRUE(walked);
    EXPECT_FALSE(View::walking());
    // Marking for destruction stays allowed: removal waits for the end of the frame.
    ForEachShown(root, [&](const ShownView& shown) {
        if (shown.view == &child) {
            child.Destroy();
        }
    });
    EXPECT_TRUE(child.destroyPending());
#ifndef NDEBUG
    // EXPECT_DEATH runs its statement in a child process, so the refused change does not touch the
    // tree here.
    EXPECT_DEATH(ForEachShown(root, [&](const ShownView&) { root.CreateChild("late"); }),
                 "while the tree is walked");
#endif
}
