/*
 * Checks which view receives a press at a point, whether a tap by path is carried out or refused
 * with a reason, and when press and release make a click. All tests start from the same small
 * screen and change it by hiding, covering, scaling, moving or destroying views. Listeners count
 * the clicks, so a reported result can be compared with what really ran.
 */
#include "engine/ui/HitTest.h"

#include "engine/ui/PointerRouter.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The listener keeps a reference to `clicks`, so the counter must outlive any press on the button.
// The position is counted from the parent's middle.
View& MakeButton(View& parent, const char* name, Vec2 position, int& clicks) {
    View& v =
        parent.CreateChild(name).SetAnchor({0.5f, 0.5f}).SetPosition(position).SetSize({200, 100});
    v.AddImage();
    v.AddButton().AddListener([&clicks] { ++clicks; });
    return v;
}

// A screen with a popup holding an ok button, and a full-screen overlay after it.
struct PopupScreen {
    // The overlay is created after the popup and so lies above it; it starts hidden, and a case
    // has to show it to cover anything. The body runs once all members are set, so `okClicks` can
    // be handed out although it is declared last. The listener refers to this object's counter, so
    // a copy of the struct would still count here.
    PopupScreen() {
        View& popup = root.CreateChild("popup");
        ok = &MakeButton(popup, "okButton", {0, 0}, okClicks);
        ok->CreateChild("label").AddText().text = "OK";
        overlay = &root.CreateChild("overlay");
        overlay->Hide();
    }

    View root{"root"};
    View* ok = nullptr;
    View* overlay = nullptr;
    int okClicks = 0;
};

TEST(HitTest, TapRefusesHiddenCoveredAndDisabledButtons) {
    const struct {
        const char* what;
        std::function<void(PopupScreen&)> setUp;
        const char* reason; // "" for a click
    } cases[] = {
        {"plain", [](PopupScreen&) {}, ""},
        {"hidden ancestor", [](PopupScreen& t) { t.root.GetChild(0)->Hide(); }, "hidden"},
        {"disabled button", [](PopupScreen& t) { t.ok->button->interactable = false; },
         "not interactable"},
        {"group not interactable",
         [](PopupScreen& t) { t.root.GetChild(0)->AddPanelGroup().interactable = false; },
         "not interactable"},
        {"group letting presses through",
         [](PopupScreen& t) { t.root.GetChild(0)->AddPanelGroup().blocksRaycasts = false; },
         "not interactable"},
        {"image overlay above",
         [](PopupScreen& t) {
             // Showing the overlay is not enough for a cover; here its image catches the press.
             t.overlay->Show();
             t.overlay->AddImage();
         },
         "covered by overlay"},
        {"blocking group above, no image",
         [](PopupScreen& t) {
             t.overlay->Show();
             // A panel group blocks by itself, without anything drawn.
             t.overlay->AddPanelGroup();
         },
         "covered by overlay"},
        {"overlay image that is no raycast target",
         [](PopupScreen& t) {
             t.overlay->Show();
             // The image stays visible but no longer catches presses, so the button under it can
             // be reached.
             t.overlay->AddImage().raycastTarget = false;
         },
         ""},
        {"overlay group that lets presses through",
         [](PopupScreen& t) {
             t.overlay->Show();
             t.overlay->AddImage();
             // The group's setting outweighs the image on the same view, which would otherwise
             // cover the button.
             t.overlay->AddPanelGroup().blocksRaycasts = false;
         },
         ""},
        {"covered by a pending destroy only",
         [](PopupScreen& t) {
             t.overlay->Show();
             t.overlay->AddImage();
             // The tree is not swept, so the overlay is still there when the tap comes, but a view
             // waiting for its removal must no longer cover others.
             t.overlay->Destroy();
         },
         ""},
        {"moved off the screen",
         [](PopupScreen& t) {
             // The button's middle goes from x 540 to 2540, well past the right edge at 1080.
             t.ok->rect.anchoredPosition = {2000, 0};
         },
         "off screen"},
    };
    for (const auto& c : cases) {
        // A fresh screen for each case, so no change carries over to the next.
        PopupScreen t;
        c.setUp(t);
        const TapResult result = Tap(t.root, "okButton");
        EXPECT_EQ(result.reason, c.reason) << c.what;
        EXPECT_EQ(result.clicked, result.reason.empty()) << c.what;
        // The listener's count must agree with the result: a refused tap may not have run it.
        EXPECT_EQ(t.okClicks, result.clicked ? 1 : 0) << c.what;
    }
}

TEST(HitTest, TopMostButtonWinsAndLabelsPressTheirButton) {
    PopupScreen s;
    View& root = s.root;
    View* ok = s.ok;
    int& okClicks = s.okClicks;
    int topClicks = 0;
    // `ok` spans x 440 to 640 and `top` 540 to 740. The tap on `ok` is refused although its left
    // part is free.
    MakeButton(root, "top", {100, 0}, topClicks); // overlaps the right half of ok
    EXPECT_EQ(Tap(root, "okButton").reason, "covered by top");
    EXPECT_TRUE(Tap(root, "top").clicked);

    // Left of the overlap ok is still reachable by a real press.
    const Hit left = HitTest(root, {460, 960});
    EXPECT_EQ(left.receiver, ok);
    EXPECT_TRUE(left.clickable);
    // x 600 lies in both buttons. Child 2 is `top`, added after the popup and the overlay, and the
    // later sibling wins.
    EXPECT_EQ(HitTest(root, {600, 960}).receiver, root.GetChild(2));

    root.GetChild(2)->Hide();
    // The label has no button of its own, so the press goes to the one on its parent. This is the
    // first click that `ok` gets, as the earlier tap was refused.
    EXPECT_TRUE(Tap(root, "okButton/label").clicked);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(Tap(root, "popup").reason, "not a button");
    EXPECT_EQ(Tap(root, "popup/nothing").reason, "no view at popup/nothing (segment nothing)");
}

TEST(HitTest, HitsFollowScale) {
    PopupScreen s;
    View& root = s.root;
    View* ok = s.ok;
    EXPECT_EQ(HitTest(root, {700, 960}).receiver, nullptr); // just right of the 200-wide button
    // Grows around its middle from 440..640 to 340..740, so x 700 now falls inside.
    ok->scale = {2, 2};
    EXPECT_EQ(HitTest(root, {700, 960}).receiver, ok);
    // The scales of parent and child multiply: 0.5 * 2 = 1 brings the button back to 440..640, so
    // 700 misses and 620 hits.
    root.GetChild(0)->scale = {0.5f, 0.5f};
    EXPECT_EQ(HitTest(root, {700, 960}).receiver, nullptr);
    EXPECT_EQ(HitTest(root, {620, 960}).receiver, ok);
}

TEST(HitTest, ClickNeedsPressAndReleaseOnTheSameLivingButton) {
    PopupScreen s;
    View& root = s.root;
    View* ok = s.ok;
    int& okClicks = s.okClicks;
    int otherClicks = 0;
    // View positions count upwards and screen positions downwards, so 400 above the middle is y
    // 960 - 400 = 560.
    MakeButton(root, "other", {0, 400}, otherClicks);
    PointerRouter pointer;

    pointer.Press(root, {540, 960});
    EXPECT_EQ(pointer.Release(root, {545, 955}), ok);
    EXPECT_EQ(okClicks, 1);

    pointer.Press(root, {540, 960}); // slide off onto another button
    // Neither button may click: not the one pressed, as the finger left it, nor the one under the
    // release, as it was never pressed.
    EXPECT_EQ(pointer.Release(root, {540, 560}), nullptr);
    EXPECT_EQ(okClicks + otherClicks, 1);

    pointer.Press(root, {540, 960}); // disabled between press and release
    ok->button->interactable = false;
    EXPECT_EQ(pointer.Release(root, {540, 960}), nullptr);
    // Enabled again, so that the next part fails for the removed view alone.
    ok->button->interactable = true;

    pointer.Press(root, {540, 960}); // swept between press and release
    ok->Destroy();
    // Destroy leaves the view in the tree until this sweep, after which the router holds a press
    // whose button is gone. `ok` must not be used from here on.
    SweepDestroyed(root);
    EXPECT_EQ(pointer.Release(root, {540, 960}), nullptr);
    EXPECT_EQ(okClicks, 1);
}

} // namespace
