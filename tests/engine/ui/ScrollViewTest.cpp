#include "engine/ui/HitTest.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"

#include <gtest/gtest.h>

namespace {

// A 1000-high list in the middle of the screen, with rows of 100 stacked from its top.
class ScrollViewTest : public testing::Test {
  protected:
    ScrollViewTest() {
        list = &root.CreateChild("list").SetAnchor({0.5f, 0.5f}).SetSize({1000, 1000});
        list->AddImage();
        content = &list->CreateChild("content").SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
        LayoutGroup& group = content->AddLayoutGroup();
        group.fitContent = true;
        list->AddScrollView().content = content;
        AddRows(20);
    }

    void AddRows(int n) {
        for (int i = 0; i < n; ++i) {
            View& row =
                content->CreateChild("row").SetAnchors({0, 0.5f}, {1, 0.5f}).SetSize({0, 100});
            row.AddButton().AddListener([this] { ++clicks; });
        }
    }

    ScrollView& scroll() { return *list->scrollView(); }

    View root{"root"};
    View* list = nullptr;
    View* content = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, NormalisedPositionMovesTheContentAndIsClamped) {
    EXPECT_FLOAT_EQ(scroll().ScrollRange(), 1000);
    EXPECT_FLOAT_EQ(scroll().VerticalNormalizedPosition(), 1);
    scroll().SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 1000);
    EXPECT_FLOAT_EQ(ScreenRect(*content->GetChild(19)).y, 1360); // last row at the bottom
    const struct {
        float set;
        float read;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-2, 0}};
    for (const auto& c : cases) {
        scroll().SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(scroll().VerticalNormalizedPosition(), c.read) << c.set;
    }
    scroll().ScrollBy(5000);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 1000);
    scroll().ScrollBy(-5000);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 0);
}

TEST_F(ScrollViewTest, ShortContentStaysAtTheTop) {
    while (content->childCount() > 5) {
        content->GetChild(content->childCount() - 1)->Destroy();
        SweepDestroyed(root);
    }
    EXPECT_FLOAT_EQ(scroll().ScrollRange(), 0);
    scroll().SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(scroll().VerticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 0);
}

TEST_F(ScrollViewTest, DraggingScrollsWithoutClickingAndRowsOutsideAreClipped) {
    PointerRouter pointer;
    pointer.Press(root, {540, 1300});
    pointer.Move(root, {540, 1290}); // within the threshold: still a press
    EXPECT_FALSE(pointer.dragging());
    pointer.Move(root, {540, 1000});
    EXPECT_TRUE(pointer.dragging());
    EXPECT_EQ(pointer.Release(root, {540, 900}), nullptr);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 400); // finger up 400: content up 400

    // Rows scrolled above the viewport are drawn clipped and cannot be pressed there.
    EXPECT_EQ(Tap(root, "row").reason, "off screen");
    EXPECT_TRUE(Tap(root, "content/4").clicked);
    pointer.Press(root, {540, 500});
    EXPECT_NE(pointer.Release(root, {540, 500}), nullptr);
    EXPECT_EQ(clicks, 2);
}

} // namespace
