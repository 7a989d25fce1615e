#include "engine/ui/PointerRouter.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A button on the screen, and over it two layers as a game stacks them: a dimmed backdrop
// with a framed panel in its middle, then a popup over part of the screen with no backdrop.
struct DismissableTest : ::testing::Test {
    DismissableTest() {
        Button(root, "behind", {0.5f, 0.1f}); // at screen y 1728
        backdrop = &root.CreateChild("backdrop").SetAnchors({0, 0}, {1, 1});
        backdrop->AddImage();
        panel = &backdrop->CreateChild("panel").SetAnchor({0.5f, 0.5f}).SetSize({800, 800});
        panel->AddImage();
        panel->AddDismissable().closeControl = &Button(*panel, "closePanel", {0.9f, 0.9f});
        popup = &root.CreateChild("popup").SetAnchor({0.5f, 0.75f}).SetSize({600, 300});
        popup->AddImage();
        popup->AddDismissable().closeControl = &Button(*popup, "closePopup", {0.5f, 0.5f});
    }

    View& Button(View& parent, const std::string& name, Vec2 anchor) {
        View& view = parent.CreateChild(name).SetAnchor(anchor).SetSize({100, 100});
        view.AddButton().AddListener([this, name, &view] {
            log.push_back(name);
            if (name.starts_with("close")) {
                view.parent()->Hide();
            }
        });
        return view;
    }
    void TapAt(Vec2 point) {
        pointer.Press(root, point);
        pointer.Release(root, point);
    }

    View root{"root"};
    View* backdrop = nullptr;
    View* panel = nullptr;
    View* popup = nullptr;
    PointerRouter pointer;
    std::vector<std::string> log;
};

TEST_F(DismissableTest, BackClosesTheTopLayerFirstThroughItsControl) {
    EXPECT_TRUE(pointer.Back(root));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(pointer.Back(root));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(pointer.Back(root)); // nothing left to close
    EXPECT_EQ(log, (std::vector<std::string>{"closePopup", "closePanel"}));

    // A control that cannot be pressed yet (its layer still opening) keeps the layer open.
    panel->Show();
    panel->dismissable->closeControl->button->interactable = false;
    EXPECT_FALSE(pointer.Back(root));
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(DismissableTest, ATapBesideTheTopLayerOnNoButtonClosesItAndPressesNothingElse) {
    popup->Hide();
    TapAt({540, 960}); // on the panel itself: it stays
    TapAt({100, 200}); // on the backdrop beside it
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"closePanel"}));

    // With only the popup open, a tap beside it on a button presses that button; one on an
    // empty spot closes the popup; a drag that ends beside it is no tap.
    backdrop->Hide();
    popup->Show();
    log.clear();
    TapAt({540, 1728});
    EXPECT_TRUE(popup->activeSelf());
    pointer.Press(root, {540, 700});
    pointer.Move(root, {540, 400});
    pointer.Release(root, {540, 400});
    EXPECT_TRUE(popup->activeSelf());
    TapAt({540, 700});
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"behind", "closePopup"}));

    // A layer that keeps its choice closes by Back alone.
    popup->Show();
    popup->dismissable->closesOnTapOutside = false;
    TapAt({540, 700});
    EXPECT_TRUE(popup->activeSelf());
}

TEST_F(DismissableTest, ABusyTopLayerHoldsTheScreenUntilItIsDone) {
    bool busy = true;
    popup->dismissable->busy = [&busy] { return busy; };
    Button(*popup, "inside", {0.1f, 0.5f});
    EXPECT_FALSE(pointer.Back(root));
    TapAt({540, 1728}); // a button outside it
    TapAt({100, 200});  // the backdrop of the panel under it
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(panel->activeInHierarchy());
    TapAt(ScreenRect(*popup->Find("inside")).Center());
    EXPECT_EQ(log, (std::vector<std::string>{"inside"}));
    busy = false;
    EXPECT_TRUE(pointer.Back(root));
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(DismissableTest, ACopyClosesThroughItsOwnControl) {
    View& copy = Instantiate(*popup, root);
    EXPECT_EQ(copy.dismissable->closeControl, copy.Find("closePopup"));
}

} // namespace
