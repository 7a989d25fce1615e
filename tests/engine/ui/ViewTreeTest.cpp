/*
 * Checks the life of views in a tree: copying a template, marking views for removal and sweeping
 * them, hiding, moving and reordering them, and changing a button's listeners while it is being
 * clicked. Destroy only marks a view; it stays a child, reachable by index and path, until
 * SweepDestroyed takes it out. Parents own their children, so the references held here stay good
 * only while the view is still in the tree.
 */
#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewTree, InstantiateCopiesEveryPartDeeplyButNoListeners) {
    View root("root");
    View& tmpl = root.CreateChild("rowTemplate");
    tmpl.SetAnchor({0.5f, 1}).SetPosition({3, -4}).SetSize({200, 80});
    tmpl.scale = {1.3f, 1.3f};
    tmpl.rotation = 12;
    tmpl.AddImage().picture = "yellowBg";
    tmpl.image->fillAmount = 0.25f;
    tmpl.AddPanelGroup().alpha = 0.5f;
    tmpl.AddParticles().frames = {"spark"};
    int clicks = 0;
    View& check = tmpl.CreateChild("checkButton");
    check.AddButton().interactable = false;
    check.button->AddListener([&] { ++clicks; });
    check.AddText().text = "10<sprite=0>";
    View& list = tmpl.CreateChild("list");
    View& content = list.CreateChild("content");
    // The scroll view points at another view of the same template. The copy has to point at its
    // own content instead, or scrolling it would move the template's.
    list.AddScrollView().content = &content;
    View& hiddenChild = tmpl.CreateChild("hiddenChild");
    hiddenChild.Hide();
    tmpl.Hide();

    View& container = root.CreateChild("container");
    container.CreateChild("existing");
    View& copy = Instantiate(tmpl, container);

    EXPECT_EQ(copy.parent(), &container);
    // The copy goes after the existing child. It is shown although the template is hidden, so a
    // hidden template can serve as the pattern for visible rows.
    EXPECT_EQ(copy.siblingIndex(), 1);
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_FALSE(tmpl.activeSelf());
    EXPECT_FALSE(FindPath(copy, "hiddenChild")->activeSelf()); // children keep their flags
    EXPECT_EQ(copy.rect.anchoredPosition, (Vec2{3, -4}));
    EXPECT_EQ(copy.rect.sizeDelta, (Vec2{200, 80}));
    EXPECT_EQ(copy.scale, (Vec2{1.3f, 1.3f}));
    EXPECT_FLOAT_EQ(copy.rotation, 12);
    EXPECT_EQ(copy.image->picture, "yellowBg");
    EXPECT_FLOAT_EQ(copy.image->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(copy.panelGroup->alpha, 0.5f);
    EXPECT_EQ(copy.particles->frames, std::vector<std::string>{"spark"});

    View* copiedCheck = FindPath(copy, "checkButton");
    ASSERT_NE(copiedCheck, &check);
    EXPECT_EQ(copiedCheck->text->text, "10<sprite=0>");
    EXPECT_FALSE(copiedCheck->button->interactable);
    // The listener captured the template's surroundings, so copying it would let a click on one
    // row act for another. The template keeps its own listener.
    EXPECT_EQ(copiedCheck->button->listenerCount(), 0);
    copiedCheck->button->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(check.button->listenerCount(), 1);

    View* copiedList = FindPath(copy, "list");
    // No viewport was set, so the view holding the scroll view serves as one, and for the copy
    // that must be the copied view.
    EXPECT_EQ(copiedList->scrollView()->viewport(), copiedList);
    EXPECT_EQ(copiedList->scrollView()->content, FindPath(copy, "list/content"));

    copy.image->picture = "greenCheckBg"; // the copy is its own
    EXPECT_EQ(tmpl.image->picture, "yellowBg");
}

TEST(ViewTree, DestroyWaitsForTheSweep) {
    View root("root");
    View& list = root.CreateChild("list");
    View& first = list.CreateChild("first");
    first.CreateChild("inner").Destroy(); // inside a destroyed view: goes with it
    list.CreateChild("second");
    first.Destroy();
    list.GetChild(1)->CreateChild("deep").Destroy();

    EXPECT_EQ(list.childCount(), 2); // still there for the rest of the frame
    EXPECT_EQ(FindPath(root, "list/0"), &first);
    // The sweep counts the views it takes out, not everything inside them: first is one, with
    // inner going along uncounted, and deep is the other.
    EXPECT_EQ(SweepDestroyed(root), 2u);
    EXPECT_EQ(list.childCount(), 1);
    EXPECT_EQ(list.GetChild(0)->name, "second");
    EXPECT_EQ(list.GetChild(0)->childCount(), 0);
    EXPECT_EQ(SweepDestroyed(root), 0u);

    // A removal marked inside a subtree that then moves, or that joins the tree only later,
    // is swept all the same.
    View& row = list.GetChild(0)->CreateChild("row");
    row.CreateChild("badge").Destroy();
    row.SetParent(root);
    // This tree is marked before it has any link to root, so the mark must be picked up when
    // AddChild joins the two. Badge and icon make the count of 2.
    auto loose = std::make_unique<View>("loose");
    loose->CreateChild("icon").Destroy();
    View& added = root.AddChild(std::move(loose));
    EXPECT_EQ(SweepDestroyed(root), 2u);
    EXPECT_EQ(row.childCount(), 0);
    EXPECT_EQ(added.childCount(), 0);
}

TEST(ViewTree, ActiveInHierarchyAndMoves) {
    View root("root");
    View& a = root.CreateChild("a");
    View& b = a.CreateChild("b");
    View& c = root.CreateChild("c");
    a.Hide();
    // A view's own flag and its shown state are separate: hiding a leaves b's flag on, so showing
    // a brings b back without touching b.
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    a.Show();
    EXPECT_TRUE(b.activeInHierarchy());

    EXPECT_FALSE(a.SetParent(b)); // under its own child: refused, tree unchanged
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(b.SetParent(c));
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_EQ(c.GetChild(0), &b);

    c.CreateChild("d");
    // c holds b and d, so last means index 1. Indexes outside 0 to 1 give null instead of failing.
    b.SetAsLastSibling();
    EXPECT_EQ(b.siblingIndex(), 1);
    b.SetSiblingIndex(0);
    EXPECT_EQ(c.GetChild(0), &b);
    EXPECT_EQ(c.GetChild(2), nullptr);
    EXPECT_EQ(c.GetChild(-1), nullptr);
}

TEST(ViewTree, ListenersAddedOrRemovedDuringAClick) {
    Button button;
    std::vector<int> calls;
    int second = 0;
    // The id in second is captured by reference because it is known only after the next listener
    // is added. The second click removes the same id again, which must do no harm.
    button.AddListener([&] {
        calls.push_back(1);
        button.RemoveListener(second);                   // not called after its removal
        button.AddListener([&] { calls.push_back(3); }); // first runs on the next click
    });
    second = button.AddListener([&] { calls.push_back(2); });
    button.Click();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    button.Click();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    calls.clear();
    // Calls are not cleared between the two clicks, so a single 1 shows both that the second
    // listener was skipped and that the next click found nothing to run.
    Button clearing;
    clearing.AddListener([&] {
        calls.push_back(1);
        clearing.RemoveAllListeners();
    });
    clearing.AddListener([&] { calls.push_back(2); });
    clearing.Click();
    clearing.Click();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(clearing.listenerCount(), 0);
}

} // namespace
