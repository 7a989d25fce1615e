/*
 * Checks how text paths are turned into views and back. A segment is either a child's number or a
 * name, and a name is searched at any depth below the view reached so far, so levels in between
 * may be left out. FindPath gives the view, FindPathMatch also tells which segment failed, and
 * PathOf has to produce a path that FindPath resolves to the same view.
 */
#include "engine/ui/ViewPath.h"

#include "engine/ui/View.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// root
//   PopupManager / panel / okButton, amount
//   mineContainer / Mine (clickUpgradeButton, amount), Mine (clickUpgradeButton, amount)
class ViewPathTest : public testing::Test {
  protected:
    // Runs anew for each test, so no test sees another's tree. The saved pointers do not own their
    // views, which live as long as root does.
    ViewPathTest() {
        View& popups = root.CreateChild("PopupManager");
        View& panel = popups.CreateChild("panel");
        okButton = &panel.CreateChild("okButton");
        popupAmount = &panel.CreateChild("amount");
        View& mines = root.CreateChild("mineContainer");
        for (int i = 0; i < 2; ++i) {
            View& mine = mines.CreateChild("Mine");
            mine.CreateChild("clickUpgradeButton");
            mineAmount[i] = &mine.CreateChild("amount");
        }
    }

    View root{"root"};
    View* okButton = nullptr;
    View* popupAmount = nullptr;
    View* mineAmount[2] = {};
};

TEST_F(ViewPathTest, NamesNumbersAndMixedPaths) {
    const struct {
        const char* path;
        View* expected;
    } cases[] = {
        {"", &root},
        {"PopupManager/okButton", okButton},
        {"okButton", okButton},
        {"amount", popupAmount}, // depth first: the popup comes before the mines
        {"mineContainer/1/amount", mineAmount[1]},
        {"mineContainer/amount", mineAmount[0]},
        {"1/0/1", mineAmount[0]},
        {"/mineContainer//1/amount/", mineAmount[1]},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindPath(root, c.path), c.expected) << c.path;
    }
}

TEST_F(ViewPathTest, NoMatchReportsTheFailingSegment) {
    // Numbers count from 0, so the two mines are 0 and 1 and segment 2 fails. The last number does
    // not fit in 32 bits and must fail too, not wrap round to a valid child.
    const struct {
        const char* path;
        const char* segment;
    } cases[] = {
        {"mineContainer/2/amount", "2"},
        {"nothing/amount", "nothing"},
        {"okButton/amount", "amount"}, // names search below the view reached so far
        {"mineContainer/99999999999", "99999999999"},
    };
    for (const auto& c : cases) {
        const PathMatch match = FindPathMatch(root, c.path);
        EXPECT_EQ(match.view, nullptr) << c.path;
        EXPECT_EQ(match.failedSegment, c.segment) << c.path;
    }
}

TEST_F(ViewPathTest, PathOfLeadsBackToEveryView) {
    EXPECT_EQ(PathOf(root, *mineAmount[1]), "mineContainer/1/amount");
    EXPECT_EQ(PathOf(root, *okButton), "okButton");
    EXPECT_EQ(PathOf(root, root), "");
    // The lambda needs a std::function to call itself by name. Walking the whole tree covers the
    // repeated names, where a bare name would find the first match only.
    std::function<void(View&)> check = [&](View& v) {
        EXPECT_EQ(FindPath(root, PathOf(root, v)), &v) << PathOf(root, v);
        for (int i = 0; i < v.childCount(); ++i) {
            check(*v.GetChild(i));
        }
    };
    check(root);
}

} // namespace
