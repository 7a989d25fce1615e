/*
 * Drives the main scene's scrolling lists with scripted drags and scrolls, then judges them by how
 * far the list content has moved. Each test starts its own run of the scene, acts through script
 * lines or taps, and lets frames pass before reading positions, because movement carries on after
 * the input ends. Touch checks and screen rectangles tell whether a row can really be reached.
 */
#include "engine/ui/HitTest.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ViewLayout.h"
#include "game/economy/MineItem.h"
#include "game/save/Mine.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// The named view must have a scroll view with content. The offset is 0 at the top and grows as
// later rows come up, to ScrollRange() at the end.
float Offset(MainSceneRun& run, const std::string& list) {
    return run.Get(list).scrollView()->content->rect.anchoredPosition.y;
}

TEST(ListScrollingTest, ADragFromAMineButtonScrollsTheListAndDoesNotTapTheMine) {
    MainSceneRun run;
    const GeneralMath before = run.store().mines[0].product;
    std::string err;
    ASSERT_EQ(run.RunScript("drag mineContainer/0/Click 0 -300 0.5\n", nullptr, &err), 0);
    EXPECT_EQ(err, "");
    const float dragged = Offset(run, "mineList");
    EXPECT_NEAR(dragged, 300, 25);
    run.Wait(2);
    EXPECT_GT(Offset(run, "mineList"), dragged); // let go moving: it carried on
    EXPECT_TRUE(run.store().mines[0].product == before);

    // The same button tapped (back in view) taps the mine.
    run.RunScript("scroll mineList -5000\nwait 0.1\n");
    // Scrolling back by 5000 goes far beyond the distance dragged, so this also shows that the
    // offset stops at 0.
    EXPECT_FLOAT_EQ(Offset(run, "mineList"), 0);
    ASSERT_TRUE(run.Tap("mineContainer/0/Click").clicked);
    EXPECT_FALSE(run.store().mines[0].product == before);
}

TEST(ListScrollingTest, ScriptsReachEveryRowOfTheMinesAndTheShop) {
    MainSceneRun run;
    const int last = run.Get("mineContainer").childCount() - 1;
    const std::string lastRow = "mineContainer/" + std::to_string(last);
    EXPECT_EQ(CheckTouch(*run.engine().root(), lastRow).reason, "off screen");
    ASSERT_EQ(run.RunScript("scroll mineList 100000\nwait 0.1\n"), 0);
    EXPECT_TRUE(CheckTouch(*run.engine().root(), lastRow).reached);
    EXPECT_FLOAT_EQ(Offset(run, "mineList"), run.Get("mineList").scrollView()->ScrollRange());

    // Slow drags move the shop's list by the finger's way, and refusals say why.
    run.Tap("ToggleShop");
    std::string err;
    // A refused drag doesn't fail the script: the result is still 0, and the refusal goes to err
    // with its script line, here the third.
    ASSERT_EQ(
        run.RunScript("drag shopContent/0 0 -200 2\nwait 1\ndrag mineList 0 -200\n", nullptr, &err),
        0);
    EXPECT_GT(Offset(run, "shopList"), 0);
    // Whatever of the shop lies over the list's middle.
    EXPECT_EQ(err.rfind("test-script:3: drag mineList did nothing: covered by ", 0), 0u) << err;
}

TEST(ListScrollingTest, AMineThatOpensGlidesIntoView) {
    MainSceneRun::Setup setup;
    const int level = support::GameContent().mines[0].nextItemUnlockLevel;
    setup.prepare = [level](const std::string& dataDir) {
        std::vector<::Mine> mines(support::GameContent().mines.size());
        // One level short, so a single upgrade below opens mine 1.
        mines[0].clickLevel = level - 1;
        mines[0].product = GeneralMath(1, 30);
        MainSceneRun::WriteSaved(dataDir, "mines", mines);
        MainSceneRun::WriteSaved(dataDir, "gold", 5); // a saved game is loaded when it has gold
        MainSceneRun::WriteSaved(dataDir, "lastActiveMine", 0);
    };
    MainSceneRun run(setup);
    run.RunScript("scroll mineList 100000\nwait 0.1\n");
    ASSERT_GT(Offset(run, "mineList"), 0);
    const Rect list = ScreenRect(run.Get("mineList"));
    // Half a unit of slack at both edges absorbs rounding.
    const auto whole = [&run, &list] {
        const Rect row = ScreenRect(run.Get("mineContainer/1"));
        return row.y >= list.y - 0.5f && row.y + row.height <= list.y + list.height + 0.5f;
    };
    ASSERT_FALSE(whole());
    // Called directly, since a tap would need row 0 on screen.
    run.Find<MineItem>()->UpgradeClick();
    ASSERT_FALSE(run.Get("mineContainer/1/mineLock").activeSelf());
    run.Wait(0.05);
    EXPECT_FALSE(whole()); // on its way
    run.Wait(1);
    EXPECT_TRUE(whole());
}

} // namespace
