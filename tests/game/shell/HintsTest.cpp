/*
 * Starts the main scene from saves in which one chosen hint is still unseen, then checks when that
 * hint appears, that it goes away in time and that it does not come back. The saved bit mask
 * `hintsShown` links the helpers: one finds a hint's bit, another writes the mask before the scene
 * loads, and the test reads it back while the hint is up. A second test starts from a fresh game,
 * where the tutorial holds hints back, and checks that a bubble lets presses through.
 */
#include "game/shell/Hints.h"

#include "engine/ui/View.h"
#include "support/MainSceneRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using support::MainSceneRun;

// The position in the content's list doubles as the hint's bit in `hintsShown`. An unknown id
// records a failure and still returns 0, so the caller goes on with the first hint's bit.
int HintIndex(const std::string& id) {
    const auto& hints = support::GameContent().hints;
    for (std::size_t i = 0; i < hints.size(); ++i) {
        if (hints[i].id == id) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no hint " << id;
    return 0;
}

bool Shown(MainSceneRun& run, const std::string& id) {
    return run.Get("hints/" + id).activeInHierarchy();
}

// Frames until the hint shows, for at most a few seconds of game time.
bool ShowsWithin(MainSceneRun& run, const std::string& id, double seconds) {
    for (double waited = 0.0; waited < seconds; waited += 0.1) {
        if (Shown(run, id)) {
            return true;
        }
        run.Wait(0.1);
    }
    // The loop ends on a wait, so the state after that last wait is looked at here.
    return Shown(run, id);
}

// A game past the tutorial in which every hint but `id` was shown.
MainSceneRun::Setup AllShownBut(const std::string& id, int gold, int lastActiveAge) {
    MainSceneRun::Setup setup;
    setup.prepare = [id, gold, lastActiveAge](const std::string& dir) {
        // One set bit per hint: five hints would give (1 << 5) - 1 = 31, and leaving out the one
        // at index 2 would save 31 - 4 = 27.
        const int all = (1 << support::GameContent().hints.size()) - 1;
        MainSceneRun::WriteSaved(dir, "isTutorial", false);
        MainSceneRun::WriteSaved(dir, "gold", gold);
        MainSceneRun::WriteSaved(dir, "hintsShown", all & ~(1 << HintIndex(id)));
        // A negative age writes none of these keys, so the save carries no mine or age progress.
        if (lastActiveAge >= 0) {
            MainSceneRun::WriteSaved(dir, "lastActiveMine", 3);
            MainSceneRun::WriteSaved(dir, "lastActiveAge", lastActiveAge);
            MainSceneRun::WriteSaved(dir, "lastActiveAgeItem", 0);
        }
    };
    return setup;
}

TEST(HintsTest, EachHintShowsOnceWhenFirstReachedAndNeverAgainAfterARestart) {
    struct Case {
        const char* id;
        int gold;
        int lastActiveAge;
        std::function<void(MainSceneRun&)> reach; // nothing: reached at the start
        std::function<void(MainSceneRun&)> leave;
    };
    const auto tap = [](const char* path) {
        return [path](MainSceneRun& run) { ASSERT_TRUE(run.Tap(path).clicked) << path; };
    };
    const Case cases[] = {
        {"ages", 0, 0, nullptr, nullptr},
        {"gold", 5, -1, nullptr, nullptr},
        {"shop", 0, -1, tap("ToggleShop"), tap("ToggleShop")},
        {"wheel", 0, -1, tap("ToggleWheel"), tap("ToggleWheel")},
        {"missions", 0, -1, tap("OpenMissions"), tap("CloseMissions")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MainSceneRun run(AllShownBut(c.id, c.gold, c.lastActiveAge));
        run.Wait(1.0); // nothing before it is reached
        // A case without a reach action must already show its hint; the others must still be
        // hidden.
        EXPECT_EQ(Shown(run, c.id), c.reach == nullptr);
        const auto reach = [&] {
            if (c.reach) {
                c.reach(run);
            }
        };
        reach();
        ASSERT_TRUE(ShowsWithin(run, c.id, 1.0));
        // The shift binds tighter than the mask, so this reads (saved >> index) & 1. The bit has
        // to be saved by the time the bubble shows, not when it goes.
        EXPECT_EQ(run.ReadSaved<int>("hintsShown") >> HintIndex(c.id) & 1, 1);
        run.Wait(Hints::ShowSeconds + 0.5);
        EXPECT_FALSE(Shown(run, c.id));
        // The shop and the wheel open and close by one button, so they have to be left before they
        // can be reached a second time.
        if (c.leave) {
            c.leave(run);
            reach();
        }
        EXPECT_FALSE(ShowsWithin(run, c.id, 1.0));
        run.Restart();
        reach();
        EXPECT_FALSE(ShowsWithin(run, c.id, 1.0));
    }
}

TEST(HintsTest, HintsWaitForTheTutorialAndLetPressesThrough) {
    MainSceneRun run;
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_FALSE(ShowsWithin(run, "shop", 1.0)); // the tutorial teaches for now
    // Closes the shop again, because an open panel puts the tutorial and its Skip button aside.
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    ASSERT_TRUE(run.Tap("tutorial/0/bubble/Skip").clicked);
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    ASSERT_TRUE(ShowsWithin(run, "shop", 1.0));
    // The bubble takes no press: the shop's controls under it still work.
    const Rect bubble = ScreenRect(run.Get("hints/shop"));
    const Hit hit = HitTest(*run.engine().root(), bubble.Center());
    ASSERT_NE(hit.view, nullptr);
    EXPECT_NE(hit.view, &run.Get("hints/shop"));
    EXPECT_NE(hit.view->parent(), &run.Get("hints/shop"));
}

} // namespace
