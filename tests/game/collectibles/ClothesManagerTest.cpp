/*
 * Runs the main scene and checks how clothes are unlocked, worn, shown and saved. A test starts
 * either from a fresh save or from one written by Saved, then acts through taps, keys or direct
 * calls on the manager, and compares cell colours, avatar pictures and the saved values with what
 * it expects. The manager is reached through its static instance, which the tests read only once a
 * run has been constructed.
 */
#include "game/collectibles/ClothesManager.h"

#include "app/Session.h"
#include "engine/ui/View.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// The background tint of a worn cell; a cell that is not worn has White.
constexpr Color Green{98, 255, 114, 255};
constexpr Color White{255, 255, 255, 255};

// A saved game with these clothes unlocked and worn (head, top, bottom).
MainSceneRun::Setup Saved(std::vector<int> unlocked, std::vector<int> equipped) {
    MainSceneRun::Setup setup;
    // The lists are captured by value because the callback is called after Saved has returned and
    // its parameters are gone.
    setup.prepare = [unlocked, equipped](const std::string& dir) {
        // One flag for each item in the game content. The numbers in unlocked index this list
        // without a bounds check, so they must be real item numbers.
        std::vector<bool> flags(support::GameContent().clothes.size(), false);
        for (const int i : unlocked) {
            flags[static_cast<std::size_t>(i)] = true;
        }
        MainSceneRun::WriteSaved(dir, "gold", 0);
        MainSceneRun::WriteSaved(dir, "isClothesUnlocked", flags);
        MainSceneRun::WriteSaved(dir, "equippedClothes", equipped);
    };
    return setup;
}

Color CellColor(const MainSceneRun& run, const std::string& cell) {
    return run.Get(cell + "/background").image->color;
}

std::string Picture(const MainSceneRun& run, const std::string& path) {
    return run.Get(path).image->picture;
}

// Counts across the whole clothes list, while cells count within their own container:
// topContainer/0 shows item 6. A number outside the list throws.
const ClothesData& Item(int i) {
    return support::GameContent().clothes.at(static_cast<std::size_t>(i));
}

TEST(ClothesManagerTest, AFreshSaveHasEveryCellLockedAndNothingWorn) {
    MainSceneRun run;
    const ClothesManager& clothes = *ClothesManager::instance;
    ASSERT_GE(clothes.clothesItems().size(), 18u);
    for (const auto& item : clothes.clothesItems()) {
        EXPECT_FALSE(item->isUnlocked());
        EXPECT_FALSE(item->isEquipped());
        EXPECT_NE(item->views().itemLock, nullptr);
        EXPECT_EQ(item->views().background->image->color, White);
    }
    EXPECT_FALSE(run.Get("avatar/top").activeSelf());
    EXPECT_FALSE(run.Get("avatar/bottom").activeSelf());
    EXPECT_EQ(clothes.equippedHead(), -1);
    // One entry for each of head, top and bottom, where -1 means nothing is worn.
    EXPECT_EQ(run.store().equippedClothes, (std::vector<int>{-1, -1, -1}));
}

TEST(ClothesManagerTest, UnlockingRemovesTheLockAndWritesIt) {
    MainSceneRun run;
    ClothesManager::instance->Unlock(4);
    // The lock is looked up after a frame has run, so the test does not require it to be gone as
    // soon as Unlock returns.
    run.Frames(1);
    EXPECT_EQ(run.FindView("headContainer/4/itemLock"), nullptr);
    EXPECT_TRUE(run.ReadSaved<std::vector<bool>>("isClothesUnlocked")[4]);
    // Locked cells stay locked.
    EXPECT_NE(run.FindView("headContainer/3/itemLock"), nullptr);
}

TEST(ClothesManagerTest, TapsPutOnUnlockedItemsAndSwapTheGreenCell) {
    // Items 0 and 1 are two heads to swap between, and 6 is a top. Item 2 stays locked, for the
    // tap that must change nothing.
    MainSceneRun run(Saved({0, 1, 6}, {0, -1, -1}));
    ASSERT_TRUE(run.Tap("ToggleProfile").clicked);
    ASSERT_TRUE(run.Tap("ToggleMenu0").clicked);
    // Worn from the save, green before any tap, and the avatar dressed.
    EXPECT_EQ(CellColor(run, "headContainer/0"), Green);
    EXPECT_EQ(Picture(run, "avatar/head"), Item(0).img);

    // The results of these two taps are ignored: what counts is that head 0 stays on and cell 2
    // stays white.
    run.Tap("headContainer/2"); // locked
    run.Tap("headContainer/0"); // already worn
    EXPECT_EQ(ClothesManager::instance->equippedHead(), 0);
    EXPECT_EQ(CellColor(run, "headContainer/2"), White);

    ASSERT_TRUE(run.Tap("headContainer/1").clicked);
    EXPECT_EQ(CellColor(run, "headContainer/0"), White);
    EXPECT_EQ(CellColor(run, "headContainer/1"), Green);
    EXPECT_EQ(Picture(run, "avatar/head"), Item(1).img);
    EXPECT_EQ(Picture(run, "activeHead"), Item(1).rewardImg);
    EXPECT_EQ(Picture(run, "profileHead"), Item(1).rewardImg);
    // Read back from the save, which shows that the tap wrote the change without a restart or an
    // explicit save in the test.
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("equippedClothes"), (std::vector<int>{1, -1, -1}));

    // A top shows the avatar's top picture, which was off until then.
    ASSERT_TRUE(run.Tap("ToggleMenu1").clicked);
    ASSERT_TRUE(run.Tap("topContainer/0").clicked);
    EXPECT_TRUE(run.Get("avatar/top").activeSelf());
    EXPECT_EQ(Picture(run, "avatar/top"), Item(6).img);

    // After the restart the worn head and top must come from the save, and the bottom, which was
    // not chosen, must still be off.
    run.Restart();
    EXPECT_EQ(CellColor(run, "headContainer/1"), Green);
    EXPECT_EQ(CellColor(run, "topContainer/0"), Green);
    EXPECT_EQ(Picture(run, "avatar/head"), Item(1).img);
    EXPECT_FALSE(run.Get("avatar/bottom").activeSelf());
}

TEST(ClothesManagerTest, TheEquippedCheckAtStartComparesEveryCellWithAllThreeSlots) {
    // Item 0 is a head item saved as the worn top.
    MainSceneRun run(Saved({0}, {-1, 0, -1}));
    // The 0 is stored in the top slot, yet head cell 0 counts as worn, because the check does not
    // ask which slot a number came from.
    EXPECT_TRUE(ClothesManager::instance->clothesItems()[0]->isEquipped());
    EXPECT_EQ(CellColor(run, "headContainer/0"), Green);
}

TEST(ClothesManagerTest, MenusOpenOneAtATimeAndTheProfileOpensWithAllClosed) {
    MainSceneRun run;
    ASSERT_TRUE(run.Tap("ToggleProfile").clicked);
    ASSERT_TRUE(run.Tap("ToggleMenu2").clicked);
    EXPECT_TRUE(run.Get("bottomMenu").activeSelf());
    EXPECT_FALSE(run.Get("headMenu").activeSelf());
    ASSERT_TRUE(run.Tap("ToggleMenu2").clicked); // stays open
    EXPECT_TRUE(run.Get("bottomMenu").activeSelf());
    // Closes the profile with the bottom menu open, then opens it again. The open menu must not be
    // remembered.
    run.Tap("ToggleProfile");
    run.Tap("ToggleProfile");
    for (const char* menu : {"headMenu", "topMenu", "bottomMenu"}) {
        EXPECT_FALSE(run.Get(menu).activeSelf()) << menu;
    }
}

TEST(ClothesManagerTest, RandomUnlocksTellTheWheelAndStopWhenEverythingIsOwned) {
    std::vector<int> all;
    // Stops one short of the list's end, so the last item is the one still locked.
    for (int i = 0; i < static_cast<int>(support::GameContent().clothes.size()) - 1; ++i) {
        all.push_back(i);
    }
    MainSceneRun run(Saved(all, {-1, -1, -1}));
    ClothesManager& clothes = *ClothesManager::instance;
    // Declared before the subscription, so it outlives the callback that writes to it.
    std::vector<int> told;
    const Subscription heard =
        clothes.OnRandomClothesUnlocked.Subscribe([&](int idx) { told.push_back(idx); });
    EXPECT_FALSE(clothes.IsAllUnlocked());
    const int last = static_cast<int>(all.size());
    // The number returned is that of an item still locked. With one left, the random pick has a
    // single possible result: with 18 items it would be 17.
    EXPECT_EQ(clothes.SelectAnUnlockedClothes(), last);
    const ClothesData* won = clothes.UnlockRandomClothes();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->index, last);
    EXPECT_EQ(told, std::vector<int>{last});
    EXPECT_TRUE(clothes.IsAllUnlocked());
    EXPECT_EQ(clothes.UnlockRandomClothes(), nullptr);
    // The call that found nothing to unlock must not have told the listener either.
    EXPECT_EQ(told.size(), 1u);
}

TEST(ClothesManagerTest, TheUKeyUnlocksARandomItemOnlyWithDeveloperKeys) {
    // Looks up the instance at every call, since each pass of the loop below has its own run.
    const auto unlocked = [] {
        int n = 0;
        for (const auto& item : ClothesManager::instance->clothesItems()) {
            n += item->isUnlocked() ? 1 : 0;
        }
        return n;
    };
    for (const bool debug : {false, true}) {
        MainSceneRun::Setup setup;
        setup.debug = debug;
        MainSceneRun run(setup);
        ASSERT_EQ(run.RunScript("key u\nwait 0.1"), 0);
        // Debug builds have the developer keys on without --debug.
        const bool keysOn = debug || Session::DebugLogWanted(Options{});
        // A fresh save has nothing unlocked, so a count of 1 means the key press unlocked exactly
        // one item.
        EXPECT_EQ(unlocked(), keysOn ? 1 : 0) << "debug " << debug;
    }
}

} // namespace
