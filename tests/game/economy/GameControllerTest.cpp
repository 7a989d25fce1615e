/*
 * Calls the controller of a headless scene and checks its queries, purchases, unlocks and age
 * switches, for mines by one index and for age items by age and item. A case arranges a saved game
 * or takes a new one, starts a run from it, then compares the controller's unlock marks with the
 * save store and the views, which have to agree after every change. The controller is reached
 * through a static instance that belongs to the running scene, so a run has to exist before it is
 * asked for. Unlocks move a mark for the last open mine, age or item, and the lock state of the
 * items follows from that mark.
 */
#include "game/economy/GameController.h"

#include "AgeTestRun.h"
#include "MineTestRun.h"
#include "game/content/AgeData.h"
#include "game/economy/AgeItem.h"
#include "game/save/Age.h"

#include <gtest/gtest.h>

using minetest::GameContent;
using minetest::MineRun;
using minetest::Playing;
using minetest::SavedGame;

namespace {

// Dereferences the instance without a null check, so call it after the run is built. The case that
// restarts its run asks for it only afterwards.
GameController& Controller() {
    return *GameController::instance;
}

// Joins an array name and an age into a scene path, such as "ageButtons/1".
std::string AgeView(const std::string& array, int age) {
    return array + "/" + std::to_string(age);
}

} // namespace

TEST(GameControllerTest, NewGameOpensTheFirstMineOnlyAndPlaysTheFirstAgesMusic) {
    MineRun run;
    GameController& controller = Controller();
    EXPECT_EQ(controller.lastActiveMine(), 0);
    // -1 stands for nothing open yet; 0 would already mean that the first age or item is open.
    EXPECT_EQ(controller.lastActiveAge(), -1);
    EXPECT_EQ(controller.lastActiveAgeItem(), -1);
    EXPECT_EQ(controller.mineLength(), static_cast<int>(GameContent().mines.size()));
    EXPECT_EQ(controller.ageLength(), GameContent().AgeLength());
    EXPECT_EQ(SoundManager::instance->playingMusic(), GameContent().ageMusics[0]);
    // The first age is locked like the others, although its page is the one shown and its music
    // plays.
    for (int age = 0; age < controller.ageLength(); ++age) {
        EXPECT_FALSE(run.Get(AgeView("ageButtons", age)).button->interactable) << age;
        EXPECT_TRUE(run.Get(AgeView("ageLocks", age)).activeSelf()) << age;
    }
    // Only the shown age's page and items take part.
    EXPECT_EQ(controller.visibleAge(), 0);
    // A page is shown or hidden through its scale, 1 or 0, so the scale is read here and not
    // activeSelf.
    EXPECT_EQ(run.Get(AgeView("ages", 0)).scale.x, 1.0f);
    EXPECT_EQ(run.Get(AgeView("ages", 1)).scale.x, 0.0f);
    EXPECT_FALSE(controller.ageItem(0, 0)->isDisabled());
    EXPECT_TRUE(controller.ageItem(1, 0)->isDisabled());
}

TEST(GameControllerTest, QueriesAboutAClosedMineAnswerNothing) {
    SavedGame saved;
    // The closed mine gets a level, a product and a mission, so the empty answers below can come
    // only from its lock and not from an empty record.
    saved.mines[2].clickLevel = 40;
    saved.mines[2].product = GeneralMath(5.0, 1);
    saved.mines[2].mission.AddMission(1);
    saved.mines[2].mission.missionProduct = GeneralMath(7.0, 1);
    MineRun run(saved);
    GameController& controller = Controller();
    ASSERT_FALSE(controller.mine(2)->isThisUnlocked);
    // Any stock would cover a price of zero, so false shows that the lock overrides the amount.
    EXPECT_FALSE(controller.Check(2, GeneralMath()));
    EXPECT_FALSE(controller.CheckLevel(2, 1));
    EXPECT_FALSE(controller.CheckProduct(2, GeneralMath()));
    EXPECT_EQ(controller.GetLevel(2), 0);
    EXPECT_EQ(controller.GetMissionProduct(2), GeneralMath());
    // The forms with an age and an item refuse in the same way: not even level 0 is met.
    EXPECT_FALSE(controller.CheckLevel(0, 0, 0));
    EXPECT_EQ(controller.GetMissionProduct(0, 0), GeneralMath());
}

TEST(GameControllerTest, QueriesAndPurchasesOnAnOpenMine) {
    SavedGame saved;
    saved.mines[0].clickLevel = 4;
    saved.mines[0].autoLevel = 3;
    saved.mines[0].product = GeneralMath(500.0, 0);
    MineRun run(saved);
    GameController& controller = Controller();
    // A mine's level is the sum of its click and automatic levels: 4 + 3 = 7, so 7 is met and 8 is
    // not.
    EXPECT_EQ(controller.GetLevel(0), 7);
    EXPECT_TRUE(controller.CheckLevel(0, 7));
    EXPECT_FALSE(controller.CheckLevel(0, 8));
    // Holding exactly the price is enough; one unit more is refused.
    EXPECT_TRUE(controller.Check(0, GeneralMath(500.0, 0)));
    EXPECT_FALSE(controller.Check(0, GeneralMath(501.0, 0)));

    controller.Buy(0, GeneralMath(200.0, 0));
    // 500 less 200 leaves 300, and the store's record changes within the same call, with no save
    // in between.
    EXPECT_EQ(controller.mine(0)->product(), GeneralMath(300.0, 0));
    EXPECT_EQ(run.store().mines[0].product, GeneralMath(300.0, 0));

    // The shown missions are attached already; one more counts on the same record.
    const int attached = run.store().mines[0].mission.missionCount;
    controller.AddMission(0, 7);
    EXPECT_EQ(run.store().mines[0].mission.missionCount, attached + 1);
    controller.mine(0)->Click();
    EXPECT_TRUE(controller.CheckProduct(0, controller.mine(0)->clickProduction()));
    // Takes back only the mission added above; those attached at the start stay counted.
    controller.RemoveMission(0, 7);
    EXPECT_EQ(run.store().mines[0].mission.missionCount, attached);
}

TEST(GameControllerTest, QueriesAndPurchasesOnAnAgeItemFollowItsLockLevelAndCounter) {
    using ages_test::Put;
    auto run = ages_test::Arranged([](FileSystem& store) {
        // Opens item 0 alone. Item 1 still gets a level and a product, so that its zero answers
        // below prove the lock.
        ages_test::OpenUpTo(store, 0, 0);
        Put(store, {0, 0, 7, 50.0});
        Put(store, {0, 1, 9, 50.0}); // closed
    });
    GameController& controller = Controller();
    EXPECT_EQ(controller.GetLevel(0, 0), 7);
    EXPECT_TRUE(controller.CheckLevel(0, 0, 7));
    EXPECT_FALSE(controller.CheckLevel(0, 0, 8));
    EXPECT_TRUE(controller.Check(0, 0, GeneralMath(50.0, 0)));
    EXPECT_FALSE(controller.Check(0, 0, GeneralMath(51.0, 0)));
    EXPECT_EQ(controller.GetLevel(0, 1), 0);
    EXPECT_FALSE(controller.Check(0, 1, GeneralMath()));

    controller.Buy(0, 0, GeneralMath(20.0, 0));
    EXPECT_EQ(run->store().ages[0].products[0], GeneralMath(30.0, 0));

    // A cycle of 2 s less 0.1 s a level makes 7 a cycle; with a mission attached it is counted.
    const int attached = run->store().ages[0].missions[0].missionCount;
    controller.AddMission(0, 0, 5);
    EXPECT_EQ(run->store().ages[0].missions[0].missionCount, attached + 1);
    // At level 7 a cycle lasts 2 - 0.7 = 1.3 s, so 1.4 s holds one finished cycle and ends well
    // before the second at 2.6 s.
    run->Wait(1.4);
    const GeneralMath cycle = ages_test::Item(0, 0).production();
    EXPECT_EQ(controller.GetMissionProduct(0, 0), cycle);
    EXPECT_TRUE(controller.CheckProduct(0, 0, cycle));
    EXPECT_FALSE(controller.CheckProduct(0, 1, GeneralMath()));
    controller.RemoveMission(0, 0, 5);
    EXPECT_EQ(run->store().ages[0].missions[0].missionCount, attached);
}

TEST(GameControllerTest, MineRequestsAdvanceTheChainOneMineAtATime) {
    SavedGame saved;
    saved.lastActiveMine = 2;
    MineRun run(saved);
    GameController& controller = Controller();
    // Mine 5 is asked for while mine 2 is the last open one, yet only mine 3 opens: the mark moves
    // by one, whatever index is given.
    controller.UnlockMine(5, false);
    EXPECT_EQ(controller.lastActiveMine(), 3);
    EXPECT_TRUE(controller.mine(3)->isThisUnlocked);
    EXPECT_FALSE(controller.mine(4)->isThisUnlocked);
    EXPECT_EQ(run.store().lastActiveMine(), 3);

    // Already open, or past the last mine: ignored.
    controller.UnlockMine(3, true);
    // mineLength() is one past the last index, the smallest value out of range.
    controller.UnlockMine(controller.mineLength(), true);
    EXPECT_EQ(controller.lastActiveMine(), 3);
    EXPECT_FALSE(run.Get("PopupManager/popUp").activeSelf());
}

TEST(GameControllerTest, OpeningTheFirstAgeOpensItsFirstItemAndKeepsTheMusic) {
    MineRun run;
    GameController& controller = Controller();
    // Read before the unlock, to compare with what plays after it.
    const std::string music = SoundManager::instance->playingMusic();
    controller.UnlockAge(0, true);
    EXPECT_TRUE(Playing("new_unlock"));
    EXPECT_EQ(run.store().lastActiveAge(), 0);
    // Opening an age also sets the item mark, here from -1 to 0, so its first item needs no
    // request of its own.
    EXPECT_EQ(run.store().lastActiveAgeItem(), 0);
    EXPECT_TRUE(controller.ageItem(0, 0)->isThisUnlocked);
    EXPECT_FALSE(controller.ageItem(0, 1)->isThisUnlocked);
    EXPECT_TRUE(run.Get("PopupManager/popUp").activeSelf());
    EXPECT_TRUE(run.Get(AgeView("ageButtons", 0)).button->interactable);
    EXPECT_FALSE(run.Get(AgeView("ageLocks", 0)).activeSelf());
    EXPECT_FALSE(run.Get(AgeView("ageButtons", 1)).button->interactable);
    EXPECT_EQ(SoundManager::instance->playingMusic(), music);

    // The unlocker asking again changes nothing.
    controller.UnlockAge(0, true);
    EXPECT_EQ(controller.lastActiveAge(), 0);
    EXPECT_EQ(controller.lastActiveAgeItem(), 0);
}

TEST(GameControllerTest, AgeItemsOpenInOrderWithinTheCurrentAgeOnly) {
    MineRun run;
    GameController& controller = Controller();
    controller.UnlockAge(0, false);
    // Unlike mines, items can be skipped: the mark goes from 0 straight to 2.
    controller.UnlockAgeItem(2, false);
    EXPECT_EQ(controller.lastActiveAgeItem(), 2);
    EXPECT_TRUE(controller.ageItem(0, 2)->isThisUnlocked);
    // Item 1 now lies below the mark, so the request counts as already passed and leaves the item
    // locked.
    controller.UnlockAgeItem(1, false);
    EXPECT_FALSE(controller.ageItem(0, 1)->isThisUnlocked);
    controller.UnlockAgeItem(99, false);
    EXPECT_EQ(run.store().lastActiveAgeItem(), 2);
}

TEST(GameControllerTest, NextAgeStopsTheMusicPlaysTheFanfareAndStartsItsMusicLater) {
    SavedGame saved;
    saved.lastActiveAge = 0;
    // The item mark counts within the current age, so this 4 has to become 0 when the next age
    // opens.
    saved.lastActiveAgeItem = 4;
    MineRun run(saved);
    GameController& controller = Controller();
    const Content& content = GameContent();
    ASSERT_EQ(SoundManager::instance->playingMusic(), content.ageMusics[0]);

    controller.UnlockAge(1, true);
    EXPECT_EQ(controller.lastActiveAge(), 1);
    EXPECT_EQ(controller.lastActiveAgeItem(), 0);
    EXPECT_EQ(SoundManager::instance->playingMusic(), "");
    // The fanfare belongs to the age just completed, index 0, while the music that follows belongs
    // to the new one, index 1.
    EXPECT_TRUE(Playing(content.ageCompletedSounds[0]));
    EXPECT_TRUE(controller.ageItem(1, 0)->isThisUnlocked);
    EXPECT_TRUE(run.Get(AgeView("ageButtons", 1)).button->interactable);

    // The looks at 1.9 s and 2.1 s enclose the delay of about two seconds, so music that starts
    // too early fails as well as music that starts too late.
    run.Wait(1.9);
    EXPECT_EQ(SoundManager::instance->playingMusic(), "");
    run.Wait(0.2);
    EXPECT_EQ(SoundManager::instance->playingMusic(), content.ageMusics[1]);
}

TEST(GameControllerTest, SavedMarksUnlockTheirAgeButtonsAndMusicAtStart) {
    SavedGame saved;
    saved.lastActiveAge = 1;
    saved.lastActiveAgeItem = 0;
    MineRun run(saved);
    EXPECT_TRUE(run.Get(AgeView("ageButtons", 1)).button->interactable);
    EXPECT_FALSE(run.Get(AgeView("ageLocks", 1)).activeSelf());
    EXPECT_FALSE(run.Get(AgeView("ageButtons", 2)).button->interactable);
    EXPECT_EQ(SoundManager::instance->playingMusic(), GameContent().ageMusics[1]);
}

TEST(GameControllerTest, AgeChangeShowsThatAgesPageAndItemsOnly) {
    SavedGame saved;
    saved.lastActiveAge = 1;
    saved.lastActiveAgeItem = 0;
    MineRun run(saved);
    GameController& controller = Controller();
    controller.AgeChangeButton(1);
    EXPECT_EQ(controller.visibleAge(), 1);
    EXPECT_EQ(run.Get(AgeView("ages", 0)).scale.x, 0.0f);
    EXPECT_EQ(run.Get(AgeView("ages", 1)).scale.x, 1.0f);
    EXPECT_EQ(run.Get("agesBackground").image->picture, GameContent().ageBackgrounds[1]);
    // Being disabled follows the shown age and not the lock: age 0 lies below the saved mark, yet
    // its item takes no part.
    EXPECT_TRUE(controller.ageItem(0, 0)->isDisabled());
    EXPECT_FALSE(controller.ageItem(1, 0)->isDisabled());
}

TEST(GameControllerTest, RegistersAsManyItemsPerAgeAsItsSavedRecordHolds) {
    MineRun run;
    const GameController& controller = Controller();
    for (int age = 0; age < controller.ageLength(); ++age) {
        // The same item index is used on the controller's list and on the record's levels and
        // products, so their sizes must match in each age.
        EXPECT_EQ(
            static_cast<int>(controller.ageInfos()[static_cast<std::size_t>(age)].ageItems.size()),
            run.store().ages[static_cast<std::size_t>(age)].size)
            << age;
    }
    // An index below zero or one past the end gives null, so callers can test the result.
    EXPECT_EQ(controller.ageItem(0, -1), nullptr);
    EXPECT_EQ(controller.ageItem(-1, 0), nullptr);
    EXPECT_EQ(controller.mine(controller.mineLength()), nullptr);
}

TEST(GameControllerTest, SaveCutOffBetweenTheAgeMarksStillOpensTheNewAgesFirstItem) {
    // The last age's mark was saved, its first item's was not: the previous age's last item,
    // past its level at start, reopens the new age's first item without moving the mark.
    const Content& content = GameContent();
    const std::vector<const AgeData*> firstAge = content.ItemsOfAge(0);
    const AgeData& unlocker = *firstAge.back();
    // The case rests on the first age's last item being the one that opens the next age, so this
    // is checked before its level is used.
    ASSERT_TRUE(unlocker.isAgeUnlocker);
    SavedGame saved;
    saved.lastActiveAge = 1;
    saved.lastActiveAgeItem = -1;
    MineRun run(saved);
    // The quit writes the store's records, this level among them.
    run.store().ages[0].levels[static_cast<std::size_t>(unlocker.index)] =
        unlocker.nextItemUnlockLevel;
    run.Restart();

    GameController& controller = Controller();
    EXPECT_TRUE(controller.ageItem(1, 0)->isThisUnlocked);
    EXPECT_FALSE(controller.ageItem(1, 1)->isThisUnlocked);
    EXPECT_EQ(controller.lastActiveAgeItem(), -1);
    EXPECT_FALSE(run.Get("PopupManager/popUp").activeSelf());
    // The mark still says -1 although item 0 is open; a request for item 1 moves it straight to 1.
    controller.UnlockAgeItem(1, false);
    EXPECT_EQ(run.store().lastActiveAgeItem(), 1);
}
