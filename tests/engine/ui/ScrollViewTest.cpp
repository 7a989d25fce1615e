#include "engine/ui/HitTest.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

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
    float offset() const { return content->rect.anchoredPosition.y; }

    // A finger pressed at y that moves by `step` in each of `frames` frames of 1/60 s, held
    // still for `holdFrames` more, then lifted.
    void Swipe(float y, float step, int frames, int holdFrames = 0) {
        pointer.Press(root, {540, y});
        for (int i = 1; i <= frames + holdFrames; ++i) {
            pointer.Move(root, {540, y + step * static_cast<float>(std::min(i, frames))});
            pointer.Advance(root, Dt);
        }
        pointer.Release(root, {540, y + step * static_cast<float>(frames)});
    }
    // Frames until the list rests (at most `seconds`); the offset after each.
    std::vector<float> Coast(float seconds = 5.0f) {
        std::vector<float> offsets;
        for (float t = 0; t < seconds && pointer.movingCount() > 0; t += Dt) {
            pointer.Advance(root, Dt);
            offsets.push_back(offset());
        }
        return offsets;
    }

    static constexpr float Dt = 1.0f / 60.0f;

    View root{"root"};
    PointerRouter pointer;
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

TEST_F(ScrollViewTest, AFlingCarriesOnAndSlowsDownThenRests) {
    Swipe(1400, -10, 12); // up at 600 a second
    const float released = offset();
    EXPECT_EQ(clicks, 0);
    const std::vector<float> after = Coast();
    ASSERT_GT(after.size(), 30u);
    EXPECT_EQ(pointer.movingCount(), 0); // came to rest within the five seconds
    for (std::size_t i = 1; i < after.size(); ++i) {
        EXPECT_GE(after[i], after[i - 1]) << i; // carries on the finger's way
        if (i >= 2) {
            EXPECT_LE(after[i] - after[i - 1], after[i - 1] - after[i - 2] + 1e-3f) << i;
        }
    }
    // At 600 a second it coasts about 300 more: inside the list, short of its end.
    EXPECT_NEAR(after.back() - released, 300, 40);

    // Held still a moment before lifting, the finger flings nothing.
    Swipe(1400, -10, 12, 10);
    const float held = offset();
    Coast();
    EXPECT_NEAR(offset(), held, 1.0f);
}

TEST_F(ScrollViewTest, EndsGiveAShortWayAndSpringBack) {
    const struct {
        const char* what;
        float step; // finger way per frame
        int frames;
        float end;
    } cases[] = {
        {"pulled far down at the top", 40, 30, 0},
        {"flung hard into the bottom", -120, 10, 1000},
    };
    for (const auto& c : cases) {
        scroll().SetVerticalNormalizedPosition(1);
        Swipe(1400, c.step, c.frames);
        std::vector<float> way = Coast();
        way.insert(way.begin(), offset());
        float furthest = 0;
        for (float at : way) {
            furthest = std::max(furthest, std::fabs(at - c.end) * (at < 0 || at > 1000 ? 1 : 0));
        }
        EXPECT_GT(furthest, 10) << c.what;                             // it gave...
        EXPECT_LT(furthest, ScrollMotion::MaxOvershoot + 1) << c.what; // ...but not far
        EXPECT_FLOAT_EQ(offset(), c.end) << c.what;                    // and came back exactly
        EXPECT_LT(way.size(), 90u) << c.what;                          // within a second and a half
    }
}

TEST_F(ScrollViewTest, APressCatchesAFastListWithoutClickingButTapsARestingOne) {
    Swipe(1400, -60, 6);
    pointer.Advance(root, Dt);
    ASSERT_GT(pointer.movingCount(), 0);
    pointer.Press(root, {540, 1000});
    pointer.Advance(root, Dt);
    const float caught = offset();
    EXPECT_EQ(pointer.Release(root, {540, 1000}), nullptr);
    Coast();
    EXPECT_NEAR(offset(), caught, 1.0f);
    EXPECT_EQ(clicks, 0);
    pointer.Press(root, {540, 1000});
    EXPECT_NE(pointer.Release(root, {540, 1000}), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, TheWheelMovesTheListUnderItWithinItsEnds) {
    pointer.Wheel(root, {540, 1000}, 300);
    EXPECT_FLOAT_EQ(offset(), 300);
    pointer.Wheel(root, {540, 1000}, -5000);
    EXPECT_FLOAT_EQ(offset(), 0);
    pointer.Wheel(root, {540, 200}, 300); // above the list: nothing
    EXPECT_FLOAT_EQ(offset(), 0);
    list->scale = {0.5f, 0.5f}; // drawn at half size: a screen pixel is two of the list's
    pointer.Wheel(root, {540, 960}, 100);
    EXPECT_FLOAT_EQ(offset(), 200);
}

TEST_F(ScrollViewTest, BringIntoViewGlidesTheLeastWayThatShowsTheRowWhole) {
    const struct {
        int row;
        float offset;
    } cases[] = {
        {15, 600}, // below: its bottom comes to the list's bottom
        {12, 600}, // already whole: nothing moves
        {2, 200},  // above: its top comes to the list's top
    };
    for (const auto& c : cases) {
        pointer.BringIntoView(*content->GetChild(c.row));
        const float before = offset();
        const std::vector<float> way = Coast(2.0f);
        EXPECT_FLOAT_EQ(offset(), c.offset) << c.row;
        // A glide, not a jump: still on its way after a frame.
        EXPECT_TRUE(before == c.offset || (way.size() > 5 && way[0] != c.offset)) << c.row;
    }
    content->GetChild(19)->Hide();
    pointer.BringIntoView(*content->GetChild(19));
    EXPECT_EQ(pointer.movingCount(), 0);
}

} // namespace
