/*
 * Runs the missions in the main scene on the test content: which ones are shown, how rows and top
 * bar follow progress, what collecting does, and what is offered once a level or all levels are
 * done. Most tests arrange a saved state, wait for a progress pass, tap a row's check button and
 * then read ids, pictures, texts and saved lists. Progress written straight into the store is
 * looked at by the next pass, so Pass stands between such a change and its check. Collecting a
 * mission removes its row, moves the later ones up and appends the next mission.
 */
#include "MissionRun.h"
#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/core/Utilities.h"
#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/progression/BankManager.h"
#include "game/shell/Language.h"
#include "game/shell/SoundManager.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace missions_test;
// Expected targets, rewards and pictures are looked up here, so many checks follow the content
// instead of repeating its numbers.
const Content& content = TestContent();

// A mission's id is its position in the level's list.
const MissionData& Level0(int id) {
    return content.missions.at(0).datas.at(static_cast<std::size_t>(id));
}

std::string Picture(MainSceneRun& run, const std::string& path) {
    return run.Get(path).image->picture;
}

// The count keeps growing during a run, so a later check compares the total and not the plays
// since the last step.
int Plays(const std::string& sound) {
    return SoundManager::instance->Find(sound)->source->playCount();
}

// The first progress pass runs 0.4 s after the first frame, then one a second.
void Pass(MainSceneRun& run) {
    // Enough for one pass at any time: from the first frame it covers the one at 0.4 s but not the
    // next at 1.4 s, and later it spans a full one-second period.
    run.Wait(1.1);
}

TEST(MissionManagerTest, AFreshGameShowsTheFirstMissionsAndRefillsInListOrder) {
    MainSceneRun run(OnTestMissions());
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("activeMissions"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(run.TextOf("OpenMissions/mainText"), "10.Lvl");
    EXPECT_EQ(run.TextOf("OpenMissions/rewardText"), "5<sprite=0>");
    EXPECT_EQ(run.TextOf(Row(0, "missionText")), "10.Lvl");
    EXPECT_EQ(run.TextOf(Row(1, "missionText")), Utilities::Abbreviate(Level0(1).target));
    const std::string banner = Picture(run, "OpenMissions/banner");

    // Mission 1 is done before mission 0: its row turns, the top bar stays as it was.
    run.store().mines[0].mission.missionProduct = Level0(1).target;
    Pass(run);
    EXPECT_TRUE(run.Get(Row(1, "checkButton")).button->interactable);
    EXPECT_EQ(Picture(run, Row(1, "leftBg")), content.ScreenPicture("yellowBg"));
    EXPECT_FALSE(run.Get(Row(0, "checkButton")).button->interactable);
    EXPECT_EQ(Picture(run, Row(1, "checkButton/tick")), content.ScreenPicture("missionTick"));
    EXPECT_EQ(Picture(run, Row(0, "checkButton/tick")),
              content.ScreenPicture("missionTickPending"));
    // Mission 1 is not in the first row, so its completion is silent.
    EXPECT_EQ(Plays("mission_completed"), 0);

    ASSERT_TRUE(run.Tap("OpenMissions").clicked);
    const int gold = BankManager::instance->gold();
    ASSERT_TRUE(run.Tap(Row(1, "checkButton")).clicked);
    EXPECT_EQ(BankManager::instance->gold(), gold + Level0(1).reward);
    // Mission 1 leaves from the middle: {0, 1, 2} becomes {0, 2, 3}.
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(run.TextOf(Row(2, "missionText")), "25.Lvl");
    // Indicators count collected missions and do not stand for ids: mission 1 was collected, yet
    // indicator 0 is the green one.
    EXPECT_EQ(Picture(run, "indicators/0"), content.ScreenPicture("indicatorGreen"));
    EXPECT_EQ(Picture(run, "indicators/1"), content.ScreenPicture("indicator"));
    // Mission 0 is still first, so the top bar keeps its text and banner.
    EXPECT_EQ(run.TextOf("OpenMissions/mainText"), "10.Lvl");
    EXPECT_EQ(Picture(run, "OpenMissions/banner"), banner);
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("activeMissions"), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("completedMissions"), (std::vector<int>{1}));

    // A restart rebuilds the same rows and the green indicator.
    run.Restart();
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Picture(run, "indicators/0"), content.ScreenPicture("indicatorGreen"));
}

TEST(MissionManagerTest, EachRowAndTheTopBarSayTheMissionInWordsInThePlayersLanguage) {
    // A mine's level, a mine's product and an age item's product.
    auto run = Arranged([](Arrangement& a) { a.active = {0, 1, 10}; });
    struct Case {
        int row;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {0, "Raise the Stone Quarry to level 10", "Steinbruch auf Stufe 10 bringen"},
        {1, "Make 300 stone", "300 Stein herstellen"},
        {2, "Make 200 with the Cave", "Höhle: 200 herstellen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run->TextOf(Row(c.row, "missionWords")), c.english);
    }
    // The bare target stays beside the words.
    EXPECT_EQ(run->TextOf(Row(0, "missionText")), "10.Lvl");
    EXPECT_EQ(run->TextOf("OpenMissions/words"), cases[0].english);

    // A change of language says them again at once, without waiting for a progress pass.
    Language::instance->SetLanguage(2);
    // No Pass comes before these checks, so the words must have changed with the language itself.
    for (const Case& c : cases) {
        EXPECT_EQ(run->TextOf(Row(c.row, "missionWords")), c.german);
    }
    EXPECT_EQ(run->TextOf("OpenMissions/words"), cases[0].german);
}

TEST(MissionManagerTest, TheTopMissionTurnsTheBannerGreenAndItsCollectRed) {
    // Missions 0 and 1 both start out met: the quarry has its 10 levels and its product equals the
    // target.
    auto run = Arranged([](Arrangement& a) {
        a.active = {0, 1, 2};
        a.more = [](FileSystem& store) {
            store.mines[0].clickLevel = 10;
            store.mines[0].mission.missionProduct = Level0(1).target;
        };
    });
    Pass(*run);
    EXPECT_EQ(Picture(*run, "OpenMissions/banner"), content.ScreenPicture("bannerGreen"));
    // One sound for two finished missions, the one in the first row.
    EXPECT_EQ(Plays("mission_completed"), 1);
    // The second row done too: no sound of its own.
    EXPECT_TRUE(run->Get(Row(1, "checkButton")).button->interactable);

    ASSERT_TRUE(run->Tap("OpenMissions").clicked);
    ASSERT_TRUE(run->Tap(Row(0, "checkButton")).clicked);
    // Red, although the next first row is done already.
    EXPECT_EQ(Picture(*run, "OpenMissions/banner"), content.ScreenPicture("bannerRed"));
    // Mission 1 has moved up and now supplies the top bar's text.
    EXPECT_EQ(run->TextOf("OpenMissions/mainText"), Utilities::Abbreviate(Level0(1).target));
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3}));
    Pass(*run);
    // A further pass finds the new first mission done, but neither turns the banner green nor
    // plays the sound again.
    EXPECT_EQ(Picture(*run, "OpenMissions/banner"), content.ScreenPicture("bannerRed"));
    EXPECT_EQ(Plays("mission_completed"), 1);
}

TEST(MissionManagerTest, MissionsOnOneProducerShareItsCounterUntilTheLastIsCollected) {
    // Missions 9 (Cave level) and 10 (Cave product) on the Cave, 11 on the Campfire.
    auto run = Arranged([](Arrangement& a) {
        // Missions 0 to 8 are done, which leaves 9, 10 and 11 as the next three.
        a.completed = Arrangement::Upto(9);
        a.active = {9, 10, 11};
        a.OpenCave();
        // Ten levels meet mission 9, so its row can be collected further down.
        a.more = [](FileSystem& store) { store.ages[0].levels[0] = 10; };
    });
    const Mission& cave = GameController::instance->ageItem(0, 0)->mission();
    EXPECT_EQ(cave.missionCount, 2);
    // The accessor gives a const reference, so the cast is needed to set the counter. 250 is past
    // the 200 that mission 10 asks for.
    const_cast<Mission&>(cave).missionProduct = GeneralMath(250.0, 0);
    Pass(*run);
    ASSERT_TRUE(run->Tap("OpenMissions").clicked);
    // Row 1 is mission 10, the product mission; mission 9 stays attached to the Cave.
    ASSERT_TRUE(run->Tap(Row(1, "checkButton")).clicked);
    // Mission 12 (a mine's) comes in; the Cave's counter runs on for mission 9.
    EXPECT_EQ(ShownIds(), (std::vector<int>{9, 11, 12}));
    EXPECT_EQ(cave.missionCount, 1);
    // At least 250 and not exactly, since the Cave may go on producing.
    EXPECT_GE(cave.missionProduct, GeneralMath(250.0, 0));

    // Mission 9 has moved to no other row: it was first and still is.
    ASSERT_TRUE(run->Tap(Row(0, "checkButton")).clicked);
    // The last one off resets the counter, before mission 13 attaches to the Cave again.
    EXPECT_EQ(ShownIds(), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(cave.missionIds, (std::vector<int>{13}));
    // Below 250 shows the reset; an exact zero would fail if the Cave had produced since.
    EXPECT_LT(cave.missionProduct, GeneralMath(250.0, 0));
}

TEST(MissionManagerTest, LevelMissionsCountTapAndAutoLevelsAndLockedProducersShowZero) {
    // 3: the quarry to level 25; 4: product of the (locked) forest; 5: the (locked) coal pit.
    auto run = Arranged([](Arrangement& a) {
        a.completed = Arrangement::Upto(3);
        a.active = {3, 4, 5};
        a.more = [](FileSystem& store) {
            // Neither level reaches 25 alone; only the sum 10 + 15 does.
            store.mines[0].clickLevel = 10;
            store.mines[0].autoLevel = 15;
        };
    });
    Pass(*run);
    EXPECT_EQ(run->TextOf(Row(0, "sliderText")), "25/25");
    EXPECT_TRUE(run->Get(Row(0, "checkButton")).button->interactable);
    // A locked producer still shows its target, with a default GeneralMath, zero, as its progress.
    EXPECT_EQ(run->TextOf(Row(1, "sliderText")),
              Utilities::Abbreviate(GeneralMath()) + "/" + Utilities::Abbreviate(Level0(4).target));
    EXPECT_EQ(run->TextOf(Row(2, "sliderText")), "0/15");
    EXPECT_FLOAT_EQ(run->Get(Row(2, "fill")).image->fillAmount, 0.0f);
    EXPECT_FALSE(run->Get(Row(2, "checkButton")).button->interactable);
}

TEST(MissionManagerTest, SavedIdsOutsideTheLevelAreDroppedAndTheRefillBringsTheNextOnes) {
    auto run = Arranged([](Arrangement& a) {
        a.completed = {0};
        // 99 lies past the end of the level and -1 before its start. Only 1 is kept, and with 0
        // already completed the refill adds 2 and 3.
        a.active = {1, 99, -1};
    });
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3}));
    // The repaired list is saved too, so the bad ids do not come back with the next start.
    EXPECT_EQ(run->ReadSaved<std::vector<int>>("activeMissions"), (std::vector<int>{1, 2, 3}));
}

TEST(MissionManagerTest, AfterTheLastMissionTheMissionsControlOffersReincarnation) {
    auto run = Arranged([](Arrangement& a) { a.LastOfLevel0(); });
    // Nothing is left to refill with, so a single row remains.
    EXPECT_EQ(ShownIds(), (std::vector<int>{13}));
    Pass(*run);
    ASSERT_TRUE(run->Tap("OpenMissions").clicked);
    EXPECT_TRUE(run->Get("missions").activeSelf());
    ASSERT_TRUE(run->Tap(Row(0, "checkButton")).clicked);
    // Collecting the last mission is enough; no further pass is awaited.
    EXPECT_TRUE(Manager().isReincarnationActive());
    EXPECT_TRUE(run->Get("reincarnation").activeInHierarchy());
    EXPECT_FALSE(run->Get("otherTopBarItems").activeSelf());
    // Ids run from 0 to 13, so with all 14 collected the last indicator is green.
    EXPECT_EQ(Picture(*run, "indicators/13"), content.ScreenPicture("indicatorGreen"));

    // The control now opens the reincarnation popup instead of the panel.
    ASSERT_TRUE(run->Tap("reincarnation").clicked);
    EXPECT_TRUE(run->Get("reincarnatePopup").activeSelf());
    run->Wait(1.0);
    EXPECT_TRUE(run->Get("PopupManager/okButton").button->interactable);
    EXPECT_TRUE(run->Tap("Reincarnate").clickable);
}

TEST(MissionManagerTest, ALevelShorterThanTheRowsShowsItAllAndLeavesNoStaleIds) {
    // The small content's level 1 has a single mission.
    MainSceneRun::Setup small;
    small.contentDir = ERAFORGE_FIXTURES_DIR "/content/small";
    // The prestige picks the mission level, so 1 selects the second one.
    auto run = Arranged([](Arrangement& a) { a.prestige = 1; }, small);
    EXPECT_EQ(ShownIds(), (std::vector<int>{0}));
    // The saved list has one id as well, with no filler for the two empty rows.
    EXPECT_EQ(run->ReadSaved<std::vector<int>>("activeMissions"), (std::vector<int>{0}));
    run->Restart();
    EXPECT_EQ(ShownIds(), (std::vector<int>{0}));
}

// The top bar and the panel say it, whether the last level was just finished or the save
// stands past every level.
void ExpectAllDone(MainSceneRun& run) {
    // Needs the panel closed on entry and leaves it open, because the OpenMissions tap below
    // toggles it.
    EXPECT_TRUE(Manager().isAllDone());
    EXPECT_FALSE(Manager().isReincarnationActive());
    EXPECT_TRUE(run.Get("allDoneBar").activeInHierarchy());
    EXPECT_FALSE(run.Get("otherTopBarItems").activeSelf());
    EXPECT_FALSE(run.Get("reincarnation").activeSelf());
    ASSERT_TRUE(run.Tap("OpenMissions").clicked);
    EXPECT_TRUE(run.Get("missions").activeSelf());
    // The same control leads to the panel here and not to the reincarnation popup.
    EXPECT_FALSE(run.Get("reincarnatePopup").activeSelf());
    EXPECT_TRUE(run.Get("allDonePanel").activeInHierarchy());
    EXPECT_FALSE(run.Get("indicators").activeSelf());
}

TEST(MissionManagerTest, AfterTheLastLevelsMissionsAllIsDoneAndNoResetIsOffered) {
    // Levels count from 0, so the last one is the size less one.
    const int last = static_cast<int>(TestContent().missions.size()) - 1;
    auto run = Arranged([last](Arrangement& a) {
        a.prestige = last;
        // Completes all but the final mission, whose id then equals the number completed: for 14
        // missions, 0 to 12 are done and 13 is active.
        a.completed =
            Arrangement::Upto(static_cast<int>(TestContent().missions.back().datas.size()) - 1);
        a.active = {static_cast<int>(a.completed.size())};
        // Everything open and far past any target.
        a.lastActiveMine = static_cast<int>(TestContent().mines.size()) - 1;
        a.lastActiveAge = TestContent().AgeLength() - 1;
        a.lastActiveAgeItem = static_cast<int>(TestContent().ItemsOfAge(0).size()) - 1;
        a.more = [](FileSystem& store) {
            for (Age& age : store.ages) {
                std::fill(age.levels.begin(), age.levels.end(), 500);
            }
        };
    });
    // The tap on row 0 below makes sense only with exactly this one mission shown.
    ASSERT_EQ(ShownIds().size(), 1u);
    // Being on the last level is not enough while a mission is still to be collected.
    EXPECT_FALSE(Manager().isAllDone());
    Pass(*run);
    ASSERT_TRUE(run->Tap("OpenMissions").clicked);
    ASSERT_TRUE(run->Tap(Row(0, "checkButton")).clicked);
    ASSERT_TRUE(run->Tap("OpenMissions").clicked); // closes the panel
    ExpectAllDone(*run);
}

TEST(MissionManagerTest, PastTheAuthoredLevelsAllIsDone) {
    // One past the last level's index: with two levels, 0 and 1, this is prestige 2.
    auto run = Arranged(
        [](Arrangement& a) { a.prestige = static_cast<int>(TestContent().missions.size()); });
    EXPECT_TRUE(ShownIds().empty());
    ExpectAllDone(*run);
    // A restart finds it so again.
    run->Restart();
    ExpectAllDone(*run);
}

} // namespace
