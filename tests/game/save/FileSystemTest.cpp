/*
 * Starts the store in a bare engine on a temporary folder and compares its values with the files
 * on disk. A test puts files in place, calls Start, changes the store and then commits, pauses,
 * runs frames or quits. Inodes and WrittenSince tell which keys were written, also when a file's
 * content would look the same. The tests cover defaults, fitting old saves to the content, the
 * timing of writes, commits that succeed or fail as a whole, and unreadable files.
 */
#include "game/save/FileSystem.h"

#include "engine/runtime/Engine.h"
#include "game/save/SaveCodec.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// 2024-01-01 00:00:00 in .NET ticks.
constexpr std::int64_t NewYear2024 = 638'396'640'000'000'000;

DateTime LocalAt(int hour, int minute, int second) {
    // For example 10:05:00 is 36300 seconds after midnight, added to the date as ticks.
    const std::int64_t seconds = hour * 3600 + minute * 60 + second;
    return DateTime{NewYear2024 + seconds * DateTime::TicksPerSecond, DateTimeKind::Local};
}

// lastOnlineTime is missing because a first start does not write it; only a pause or quit does.
// The test sorts the list before comparing, so its order here is free.
const std::vector<std::string> EveryKeyButLastOnline = {
    "gold",
    "ages",
    "mines",
    "collections",
    "prestige",
    "ticket",
    "mineMultipliers",
    "agesMultipliers",
    "offersActiveTime",
    "offersNextOfferTime",
    "boostsBought",
    "lastActiveMine",
    "lastActiveAge",
    "lastActiveAgeItem",
    "selectedLanguage",
    "activeMissions",
    "completedMissions",
    "chestQuantities",
    "selectedWheelRewards",
    "selectedWheelAmount",
    "selectedWheelIndex1",
    "selectedWheelIndex2",
    "isClothesUnlocked",
    "equippedClothes",
    "sound",
    "music",
    "isTutorial",
    "isDiamondUnlocked",
    "tutorialStep",
    "notation",
    "hintsShown",
    "statistics",
};

class FileSystemTest : public ::testing::Test {
  protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    fs::path folder = fs::temp_directory_path() /
                      ("eraforge-store-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from folder, so it has to stay declared after it.
    DataDirectory directory{folder};
    // The time each engine starts at. It moves only when a test runs frames, so a quit right after
    // Start records this same value.
    DateTime now = LocalAt(10, 5, 0);
    std::string language = "en";
    std::vector<std::string> logs;
    std::vector<std::string> errors;
    // Small content on purpose, so the expected sizes can be written out: six mines, three chests
    // and two ages with 6 and 4 items. A test that needs other counts changes them before Start.
    SaveContentCounts counts{.mineSize = 6,
                             .boostSize = 4,
                             .chestSize = 3,
                             .maxActiveMission = 3,
                             .clothesSize = 5,
                             .offerSize = 2,
                             .collectionSize = 2,
                             .equippableClothesSize = 3,
                             .tutorialSize = 10,
                             .languages = {"en", "tr", "de", "fr", "es", "nl", "it", "pt"},
                             .ageItemSize = {6, 4}};
    std::unique_ptr<Engine> engine;
    Subscription logged;

    void TearDown() override {
        // The engine goes first, so no store is alive while its folder is removed.
        engine.reset();
        fs::remove_all(folder);
    }

    // A run of the game: a fresh engine whose main scene holds the store.
    FileSystem& Start() {
        // Ends the previous run before the next one loads, so two stores never work on the folder
        // together. A reference from an earlier Start is no longer valid after this.
        engine.reset();
        engine = std::make_unique<Engine>(
            EngineOptions{.clockStart = now, .dataDir = folder.string(), .languageCode = language});
        // Subscribed before the scene loads, since loading already reports unreadable files.
        // Neither list is cleared here, so messages add up over several starts.
        logged = engine->log().messageReceived.Subscribe(
            [this](const std::string& text, const std::string&, LogType type) {
                (type == LogType::Error ? errors : logs).push_back(text);
            });
        engine->scenes().Register("MainScene",
                                  [this](Scene& scene) { scene.Add<FileSystem>(counts); });
        engine->scenes().LoadScene("MainScene");
        return *engine->scenes().activeScene()->Find<FileSystem>();
    }

    // Writes a file past the store, which notices it only at the next start.
    template <class T> void Put(const std::string& key, const T& value) {
        directory.WriteAtomic(key + ".save", SaveCodec::Encode(value));
    }
    template <class T> T OnDisk(const std::string& key) {
        return SaveCodec::Decode<T>(directory.ReadAll(key + ".save"));
    }
    bool HasFile(const std::string& key) { return directory.Exists(key + ".save"); }

    // Every write replaces the file with a new one, so a changed inode is a written key.
    std::map<std::string, ino_t> Inodes() {
        std::map<std::string, ino_t> inodes;
        for (const auto& entry : fs::directory_iterator(folder)) {
            struct stat info {};
            ::stat(entry.path().c_str(), &info);
            // The stem drops the last extension: gold.save becomes gold, while a file set aside as
            // gold.save.corrupt would be listed as gold.save.
            inodes[entry.path().stem().string()] = info.st_ino;
        }
        return inodes;
    }
    // Returns the keys that are new or have another inode, in alphabetical order because they come
    // from a map; expected lists have to be sorted the same way. A removed file is not reported.
    std::vector<std::string> WrittenSince(const std::map<std::string, ino_t>& before) {
        std::vector<std::string> written;
        for (const auto& [key, inode] : Inodes()) {
            const auto old = before.find(key);
            if (old == before.end() || old->second != inode) {
                written.push_back(key);
            }
        }
        return written;
    }
};

} // namespace

TEST_F(FileSystemTest, FirstStartWritesEveryKeyWithContentSizedDefaults) {
    FileSystem& store = Start();
    EXPECT_EQ(FileSystem::instance, &store);

    std::vector<std::string> expected = EveryKeyButLastOnline;
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> onDisk;
    for (const auto& [key, inode] : Inodes()) {
        onDisk.push_back(key);
    }
    EXPECT_EQ(onDisk, expected);

    EXPECT_EQ(OnDisk<int>("ticket"), 1);
    EXPECT_EQ(OnDisk<int>("gold"), 0);
    EXPECT_EQ(OnDisk<int>("lastActiveAge"), -1);
    EXPECT_EQ(OnDisk<int>("lastActiveAgeItem"), -1);
    EXPECT_EQ(OnDisk<int>("selectedLanguage"), -1); // until the language component picks
    EXPECT_TRUE(OnDisk<bool>("sound") && OnDisk<bool>("music") && OnDisk<bool>("isTutorial"));
    // The first missions up to maxActiveMission, which is 3 here.
    EXPECT_EQ(OnDisk<std::vector<int>>("activeMissions"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(OnDisk<std::vector<int>>("completedMissions").empty());
    EXPECT_TRUE(OnDisk<std::vector<int>>("selectedWheelRewards").empty());
    EXPECT_EQ(OnDisk<std::vector<int>>("equippedClothes"), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(OnDisk<std::vector<int>>("chestQuantities"), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(OnDisk<std::vector<double>>("mineMultipliers"), std::vector<double>(6, 1.0));
    EXPECT_EQ(OnDisk<std::vector<double>>("agesMultipliers"), std::vector<double>(2, 1.0));
    EXPECT_EQ(OnDisk<std::vector<bool>>("boostsBought"), std::vector<bool>(4, false));
    EXPECT_EQ(OnDisk<std::vector<float>>("offersActiveTime"), std::vector<float>(2, 0.0f));
    EXPECT_EQ(OnDisk<std::vector<Mine>>("mines").size(), 6u);

    const auto ages = OnDisk<std::vector<Age>>("ages");
    ASSERT_EQ(ages.size(), 2u);
    EXPECT_EQ(ages[0].size, 6);
    EXPECT_EQ(ages[1].size, 4);
    const auto collections = OnDisk<std::vector<Collection>>("collections");
    ASSERT_EQ(collections.size(), 2u);
    EXPECT_EQ(collections[1].index, 1);

    // Without a recorded last quit no time has passed.
    EXPECT_EQ(store.timeDifference.count(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileSystemTest, ChosenLanguageIsKeptOnLaterStarts) {
    FileSystem& first = Start();
    // Index 5 is \"nl\" in the list of languages, so neither the \"en\" of the first start nor the
    // \"tr\" of the second can be mistaken for it.
    first.selectedLanguage(5);
    first.Commit();
    language = "tr";
    EXPECT_EQ(Start().selectedLanguage(), 5);
}

TEST_F(FileSystemTest, WithoutGoldFileOtherFilesAreOverwrittenWithDefaults) {
    // With no gold file the folder counts as a new game, however many other files it holds: the 40
    // tickets go back to 1 and the two mines become six.
    Put("ticket", 40);
    Put("prestige", 3);
    Put("mines", std::vector<Mine>(2));
    FileSystem& store = Start();
    EXPECT_EQ(store.ticket(), 1);
    EXPECT_EQ(OnDisk<int>("ticket"), 1);
    EXPECT_EQ(OnDisk<int>("prestige"), 0);
    EXPECT_EQ(OnDisk<std::vector<Mine>>("mines").size(), 6u);
}

TEST_F(FileSystemTest, LaterStartLoadsEveryKeyAndKeepsDefaultsOfMissingOnes) {
    Put("gold", 250);
    Put("prestige", 2);
    Put("isDiamondUnlocked", true);
    Put("completedMissions", std::vector<int>{4, 1});
    Put("selectedWheelAmount", std::vector<int>{9, 8, 7});
    FileSystem& store = Start();
    EXPECT_EQ(store.gold(), 250);
    EXPECT_EQ(store.prestige(), 2);
    EXPECT_TRUE(store.isDiamondUnlocked());
    EXPECT_EQ(store.completedMissions, (std::vector<int>{4, 1}));
    // Owners size the wheel and mission lists themselves.
    EXPECT_EQ(store.selectedWheelAmount, (std::vector<int>{9, 8, 7}));
    // The keys from here on have no file; they get the defaults of a first start while the saved
    // ones keep their values.
    EXPECT_EQ(store.ticket(), 1);
    EXPECT_EQ(store.lastActiveAge(), -1);
    EXPECT_EQ(store.activeMissions, (std::vector<int>{0, 1, 2}));
}

TEST_F(FileSystemTest, ListsGrowToTheContentAndAreCut) {
    Put("gold", 1);
    std::vector<Mine> five(5);
    // Marks the last of the five saved mines, to show that growing keeps the records and adds a
    // default one behind them.
    five[4].Save(9, 4, GeneralMath(3.0, 6), Mission());
    Put("mines", five);
    Put("mineMultipliers", std::vector<double>(5, 2.5));
    Put("chestQuantities", std::vector<int>{1, 2, 3, 4});
    Put("collections", std::vector<Collection>{Collection(0)});
    Put("equippedClothes", std::vector<int>{2});
    FileSystem& store = Start();

    ASSERT_EQ(store.mines.size(), 6u);
    EXPECT_EQ(store.mines[4].clickLevel, 9);
    EXPECT_EQ(store.mines[4].product.exponent, 6);
    EXPECT_EQ(store.mines[5].clickLevel, 1);
    EXPECT_EQ(store.mines[5].autoLevel, 0);
    EXPECT_EQ(store.mineMultipliers, (std::vector<double>{2.5, 2.5, 2.5, 2.5, 2.5, 1.0}));
    EXPECT_EQ(store.chestQuantities, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(store.collections.size(), 2u);
    // The added collection gets its position as its index, not the default of 0.
    EXPECT_EQ(store.collections[1].index, 1);
    EXPECT_EQ(store.equippedClothes, (std::vector<int>{2, -1, -1}));
    // The fitted list is already on disk, although the test has not called Commit.
    EXPECT_EQ(OnDisk<std::vector<int>>("chestQuantities"), (std::vector<int>{1, 2, 3}));
}

TEST_F(FileSystemTest, AgeRecordsGrowButNeverShrink) {
    Put("gold", 1);
    // One age more than the content has, so the third is dropped.
    std::vector<Age> saved{Age(4), Age(4), Age(1)};
    // Sets item 3 of the first age to level 7; it has to stay at position 3 when the record grows
    // from 4 to 6 items.
    saved[0].Save(3, 7, GeneralMath(1.0, 3), Mission());
    Put("ages", saved);
    counts.ageItemSize = {6, 3};
    FileSystem& store = Start();

    ASSERT_EQ(store.ages.size(), 2u);
    EXPECT_EQ(store.ages[0].size, 6);
    EXPECT_EQ(store.ages[0].levels, (std::vector<int>{0, 0, 0, 7, 0, 0}));
    // The content now has 3 items for this age, but the record keeps the 4 it was saved with, so
    // no progress is cut off.
    EXPECT_EQ(store.ages[1].size, 4);
    EXPECT_EQ(store.agesMultipliers.size(), 2u);
}

TEST_F(FileSystemTest, TimeAwayIsNowMinusLastQuitAndNotClamped) {
    struct Case {
        std::optional<DateTime> lastQuit;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {LocalAt(10, 0, 0), 300},
        {std::nullopt, 0},
        {LocalAt(10, 6, 0), -60},
    };
    for (const Case& c : cases) {
        // A clean folder for each case, or the second would still find the quit time of the first.
        // Put writes before the store starts, so the folder has to exist again.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Put("gold", 1);
        if (c.lastQuit) {
            Put("lastOnlineTime", *c.lastQuit);
        }
        FileSystem& store = Start();
        EXPECT_EQ(store.timeDifference.count(), c.seconds * DateTime::TicksPerSecond);
    }
}

TEST_F(FileSystemTest, ACommitWritesTheKeysThatChangedAndNothingBefore) {
    FileSystem& store = Start();
    const auto before = Inodes();
    store.gold(75);
    store.isDiamondUnlocked(true);
    // The lists are changed in place with no setter that could mark them, so the commit has to
    // find this change by itself.
    store.mines[2].clickLevel = 4;
    EXPECT_TRUE(WrittenSince(before).empty());
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(WrittenSince(before),
              (std::vector<std::string>{"gold", "isDiamondUnlocked", "mines"}));
    EXPECT_EQ(OnDisk<int>("gold"), 75);
    EXPECT_EQ(OnDisk<std::vector<Mine>>("mines")[2].clickLevel, 4);

    // A value set back to what the file holds is not written again.
    const auto after = Inodes();
    store.gold(76);
    store.gold(75);
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(WrittenSince(after).empty());
    EXPECT_FALSE(HasFile(DataDirectory::JournalName.data()));
}

TEST_F(FileSystemTest, AGroupCommitsOnceWhenTheOutermostEnds) {
    FileSystem& store = Start();
    const auto before = Inodes();
    {
        // Holds back writing until it leaves its block, where its end makes the one commit for
        // everything inside.
        const FileSystem::Group action(store);
        store.chestQuantities[0] = 2;
        // Returns true although nothing is written yet: inside a group, true does not mean that
        // the change is on disk.
        EXPECT_TRUE(store.Commit());
        {
            const FileSystem::Group inner(store);
            // The end of the inner group writes nothing, because the outer one is still open.
            store.gold(40);
        }
        engine->Pause(true); // the background waits for the action too
        EXPECT_TRUE(WrittenSince(before).empty());
    }
    EXPECT_EQ(WrittenSince(before),
              (std::vector<std::string>{"chestQuantities", "gold", "lastOnlineTime"}));
    EXPECT_EQ(OnDisk<std::vector<int>>("chestQuantities")[0], 2);
}

TEST_F(FileSystemTest, AutosaveWritesWhatChangedEveryPeriodOfPlay) {
    Start().mines[0].autoLevel = 2;
    const auto before = Inodes();
    const auto frames = [this](int count, float dt) {
        for (int i = 0; i < count; ++i) {
            engine->Frame(dt);
        }
    };
    // 290 frames are about 4.8 seconds and write nothing; 20 more make about 5.2, so the save
    // falls between the two.
    frames(290, 1.0f / 60.0f);
    EXPECT_TRUE(WrittenSince(before).empty());
    frames(20, 1.0f / 60.0f);
    EXPECT_EQ(WrittenSince(before), std::vector<std::string>{"mines"});

    // Days skipped in large steps save once in so many frames, not at every one.
    Start().mines[0].autoLevel = 3;
    const auto later = Inodes();
    // Each step of 60 seconds is far longer than the period, so time alone would save at each
    // frame. The minimum number of frames holds the write back until the last one.
    frames(FileSystem::MinAutosaveFrames - 1, 60.0f);
    EXPECT_TRUE(WrittenSince(later).empty());
    frames(1, 60.0f);
    EXPECT_EQ(WrittenSince(later), std::vector<std::string>{"mines"});
}

TEST_F(FileSystemTest, BackgroundAndQuitWriteWhatChangedAndTheTime) {
    FileSystem& store = Start();
    store.mines[0].autoLevel = 3;
    // Ends the tutorial beforehand, since quitting would otherwise change this key and add it to
    // the list expected after Quit.
    store.isTutorial(false);
    auto before = Inodes();
    // The time too: a phone may end the app in the background without a quit.
    engine->Pause(true);
    EXPECT_EQ(WrittenSince(before),
              (std::vector<std::string>{"isTutorial", "lastOnlineTime", "mines"}));
    EXPECT_EQ(OnDisk<DateTime>("lastOnlineTime"), now);
    EXPECT_EQ(OnDisk<std::vector<Mine>>("mines")[0].autoLevel, 3);

    before = Inodes();
    // Coming back to the foreground writes nothing.
    engine->Pause(false);
    EXPECT_TRUE(WrittenSince(before).empty());

    store.ages[1].levels[0] = 2;
    engine->Quit();
    // lastOnlineTime is missing here because the pause already wrote it and the clock has not
    // moved since; an equal value is not written again.
    EXPECT_EQ(WrittenSince(before), std::vector<std::string>{"ages"});
    EXPECT_EQ(OnDisk<DateTime>("lastOnlineTime"), now);
}

TEST_F(FileSystemTest, QuittingDuringTheTutorialEndsIt) {
    FileSystem& store = Start();
    ASSERT_TRUE(store.isTutorial());
    // Quitting clears the flag before it writes, so the next start does not begin the tutorial
    // again.
    engine->Quit();
    EXPECT_FALSE(OnDisk<bool>("isTutorial"));
    EXPECT_FALSE(Start().isTutorial());
}

TEST_F(FileSystemTest, ReincarnateRemovesTheRunAndRaisesPrestigeInOneCommit) {
    FileSystem& store = Start();
    store.gold(900);
    store.lastActiveAge(1);
    // Stands for an earlier quit; the time has to survive the reincarnation.
    Put("lastOnlineTime", now);
    // One of the keys to be removed has no file to begin with, which must not make the commit
    // fail.
    directory.Remove("completedMissions.save");
    logs.clear();

    store.Reincarnate();
    EXPECT_TRUE(HasFile("ages")); // until the commit
    EXPECT_TRUE(store.Commit());
    for (const char* key : {"ages", "mines", "lastActiveMine", "lastActiveAge", "lastActiveAgeItem",
                            "activeMissions", "completedMissions"}) {
        EXPECT_FALSE(HasFile(key)) << key;
    }
    // What the old scene still does to them is not written back.
    store.mines[0].autoLevel = 9;
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(HasFile("mines"));
    EXPECT_EQ(OnDisk<int>("prestige"), 1);
    EXPECT_EQ(OnDisk<int>("gold"), 900);
    EXPECT_TRUE(HasFile("lastOnlineTime") && HasFile("collections") && HasFile("ticket"));

    // The next run starts those keys again from their defaults.
    FileSystem& next = Start();
    EXPECT_EQ(next.prestige(), 1);
    EXPECT_EQ(next.gold(), 900);
    EXPECT_EQ(next.lastActiveAge(), -1);
    EXPECT_EQ(next.activeMissions, (std::vector<int>{0, 1, 2}));
}

TEST_F(FileSystemTest, UnreadableFileIsMovedAsideAndItsKeyStartsFromDefault) {
    Put("gold", 30);
    Put("ticket", 8);
    Put("prestige", 2);
    // A file of another type, and one cut short.
    Put("ticket", std::vector<int>{1});
    auto prestige = directory.ReadAll("prestige.save");
    // Half of a valid file, kept in a variable so the copy set aside can be compared byte by byte.
    prestige.resize(prestige.size() / 2);
    directory.WriteAtomic("prestige.save", prestige);
    // An older file already has the name that the damaged one will want. It is moved on to the
    // name ending in .1, so neither copy is lost.
    directory.WriteAtomic("prestige.save.corrupt", std::vector<std::uint8_t>{1});

    FileSystem& store = Start();
    EXPECT_EQ(store.gold(), 30);
    EXPECT_EQ(store.ticket(), 1);
    EXPECT_EQ(store.prestige(), 0);
    EXPECT_EQ(directory.ReadAll("prestige.save.corrupt"), prestige);
    EXPECT_EQ(directory.ReadAll("prestige.save.corrupt.1"), std::vector<std::uint8_t>{1});
    EXPECT_TRUE(directory.Exists("ticket.save.corrupt"));
    // Both keys were written afresh with their defaults.
    EXPECT_EQ(OnDisk<int>("ticket"), 1);
    EXPECT_EQ(OnDisk<int>("prestige"), 0);
    ASSERT_EQ(errors.size(), 2u);
    // The errors come in the order the keys are loaded, prestige before ticket, not in the order
    // the files were put there.
    EXPECT_NE(errors[0].find("prestige.save"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("ticket.save"), std::string::npos) << errors[1];
}

TEST_F(FileSystemTest, AFailedCommitWritesNoneOfItsKeysAndIsRetriedUntilWritten) {
    FileSystem& store = Start();
    bool told = false; // what a listener of the change event last saw
    // The listener asks the store for its problem during the event, so the store has to set or
    // clear the problem before it raises the event.
    const Subscription watch =
        store.OnProblemChange.Subscribe([&] { told = store.problem().has_value(); });
    store.ages[0].levels[0] = 4;
    store.mines[0].autoLevel = 2;
    // A folder where the file should be fails the write of the group.
    directory.Remove("mines.save");
    // The folder has something in it, so it cannot simply be replaced by a file.
    fs::create_directories(folder / "mines.save" / "keep");

    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(fs::is_directory(folder / "mines.save" / "keep"));
    // ages could have been written, but it shares the commit with mines, so its file keeps the old
    // level 0.
    EXPECT_EQ(OnDisk<std::vector<Age>>("ages")[0].levels[0], 0); // all or nothing
    ASSERT_TRUE(store.problem());
    EXPECT_EQ(store.problem()->kind, FileSystem::Problem::Kind::SaveFailed);
    EXPECT_EQ(store.problem()->detail, "mines.save: is a folder");
    EXPECT_TRUE(told);

    store.gold(10);
    EXPECT_FALSE(store.Commit()); // tried again, fails again, is not logged again
    // Gold was changed after the first failure and is held back too: as long as mines cannot be
    // written, no other changed key is.
    EXPECT_EQ(OnDisk<int>("gold"), 0);
    // Two commits failed, but the same problem is logged once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Could not save mines"), std::string::npos) << errors[0];

    fs::remove_all(folder / "mines.save");
    EXPECT_TRUE(store.Commit()); // the next commit writes what was missed
    EXPECT_EQ(OnDisk<std::vector<Mine>>("mines")[0].autoLevel, 2);
    EXPECT_EQ(OnDisk<std::vector<Age>>("ages")[0].levels[0], 4);
    EXPECT_EQ(OnDisk<int>("gold"), 10);
    // The successful commit clears the problem and raises the event again, which sets told back to
    // false.
    EXPECT_FALSE(store.problem());
    EXPECT_FALSE(told);
}

TEST_F(FileSystemTest, StartRemovesStaleTemporariesAndTreatsAPipeAsUnreadable) {
    Put("gold", 30);
    // Looks like the temporary file of a write that was cut off; the start has to delete it
    // without touching gold.save.
    std::ofstream(folder / ".gold.save.k1ll3d") << "half a file";
    ASSERT_EQ(::mkfifo((folder / "ticket.save").c_str(), 0600), 0);

    FileSystem& store = Start(); // a pipe read as a file would block here forever
    EXPECT_EQ(store.gold(), 30);
    EXPECT_EQ(store.ticket(), 1);
    EXPECT_FALSE(fs::exists(folder / ".gold.save.k1ll3d"));
    // The pipe itself is moved aside, which frees the name for a normal file with the default of
    // 1.
    EXPECT_TRUE(fs::is_fifo(folder / "ticket.save.corrupt"));
    EXPECT_EQ(OnDisk<int>("ticket"), 1);
}

TEST_F(FileSystemTest, QuitWithTheClockPastTheLastDateWritesTheLastDate) {
    constexpr std::int64_t LastTick = 3'155'378'975'999'999'999;
    // The added ticks are 100,000 seconds, so the clock stands more than a day past the last date
    // .NET can represent.
    now = DateTime{LastTick + 1'000'000'000'000, DateTimeKind::Local};
    Start();
    engine->Quit();
    EXPECT_EQ(OnDisk<DateTime>("lastOnlineTime"), (DateTime{LastTick, DateTimeKind::Local}));
    Start(); // and it reads back: nothing kept aside
    EXPECT_TRUE(errors.empty());
}

// Files .NET writes that our writer never makes: read leniently, only real losses kept aside.
TEST_F(FileSystemTest, OddFilesDotNetWritesLoadWithoutLosingTheRestOfTheKey) {
    const fs::path odd = fs::path(ERAFORGE_FIXTURES_DIR) / "nrbf-odd";
    // Starts the store on a new folder holding just a gold file and the fixture under the name of
    // the given key. Gold is needed, or the start would overwrite the fixture with defaults. The
    // previous engine ends before its folder is removed.
    const auto start = [&](const char* fixture, const char* key) -> FileSystem& {
        engine.reset();
        fs::remove_all(folder);
        fs::create_directories(folder);
        errors.clear();
        Put("gold", 1);
        fs::copy_file(odd / (std::string(fixture) + ".save"),
                      folder / (std::string(key) + ".save"));
        return Start();
    };
    {
        FileSystem& store = start("mines-null-mission", "mines");
        EXPECT_EQ(store.mines[1].clickLevel, 25);
        EXPECT_EQ(store.mines[1].mission.missionCount, 0);
        // The record after the one with the missing mission is read as well, so the gap does not
        // stop the loading.
        EXPECT_EQ(store.mines[2].mission.missionIds, std::vector<int>{7});
    }
    {
        FileSystem& store = start("mines-null-ids", "mines");
        EXPECT_EQ(store.mines[1].mission.missionCount, 0);
        // A missing list of ids is loaded as an empty one, and the rest of the same mine, such as
        // its level 12, is kept.
        EXPECT_EQ(store.mines[1].mission.missionIds, std::vector<int>{});
        EXPECT_EQ(store.mines[1].autoLevel, 12);
    }
    {
        FileSystem& store = start("ages-null-arrays", "ages");
        EXPECT_EQ(store.ages[0].size, 6);
        EXPECT_EQ(store.ages[1].levels, (std::vector<int>{5, 0, 77, 0}));
    }
    {
        FileSystem& store = start("ages-sizes-disagree", "ages");
        // The four saved levels are kept and filled up with zeros to the 6 items of the content.
        EXPECT_EQ(store.ages[0].levels, (std::vector<int>{1, 2, 3, 4, 0, 0}));
        EXPECT_EQ(store.ages[0].products[2], GeneralMath(3.5, 0));
        EXPECT_EQ(store.ages[0].missions[1].missionIds, (std::vector<int>{8, 9}));
        EXPECT_EQ(store.ages[0].missions[3].missionCount, 0);
        EXPECT_EQ(store.ages[1].size, 4);
    }
    {
        FileSystem& store = start("collections-odd", "collections");
        // More than four flags were saved; they are all kept, not cut.
        EXPECT_EQ(store.collections[0].isPartUnlocked,
                  (std::vector<bool>{true, false, true, false, true, true}));
        EXPECT_EQ(store.collections[1].isPartUnlocked, std::vector<bool>(4, false));
    }
    // The message part is evaluated only when the check fails, and then there is a first error to
    // show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(fs::exists(folder / "collections.save.corrupt"));
}

TEST_F(FileSystemTest, NumbersThatAreNotFiniteTakeTheirDefaultsAndTheFileIsKeptAside) {
    const fs::path odd = fs::path(ERAFORGE_FIXTURES_DIR) / "nrbf-odd";
    Put("gold", 1);
    fs::copy_file(odd / "mines-non-finite.save", folder / "mines.save");
    fs::copy_file(odd / "agesMultipliers-non-finite.save", folder / "agesMultipliers.save");
    fs::copy_file(odd / "offersNextOfferTime-non-finite.save", folder / "offersNextOfferTime.save");
    FileSystem& store = Start();
    EXPECT_EQ(store.mines[0].product, GeneralMath());
    EXPECT_EQ(store.mines[1].mission.missionProduct, GeneralMath());
    EXPECT_EQ(store.mines[1].product, GeneralMath(2.8, 6)); // the rest of the key is kept
    EXPECT_EQ(store.agesMultipliers, (std::vector<double>{1.0, 1.0}));
    // Only the first number was not finite; the 5 next to it stays.
    EXPECT_EQ(store.offersNextOfferTime, (std::vector<float>{0.0f, 5.0f}));
    // One message for each file, however many numbers in it were replaced. The 2 named for mines
    // are the product of mine 0 and the mission product of mine 1.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Loaded what could be read of mines.save (2 numbers that are not "
                             "finite took their defaults); moved aside as mines.save.corrupt"),
              std::string::npos)
        << errors[0];
    EXPECT_TRUE(fs::exists(folder / "agesMultipliers.save.corrupt"));
    // The file was written again with the replaced numbers, so the next start reads finite ones.
    EXPECT_EQ(OnDisk<std::vector<Mine>>("mines")[0].product, GeneralMath());
}

TEST_F(FileSystemTest, MarksOutsideTheContentAreBroughtIntoRange) {
    const struct {
        const char* key;
        int saved;
        int expected;
    } cases[] = {
        {"lastActiveAge", 7, 1},   {"lastActiveAge", -9, -1},   {"lastActiveMine", -1, 0},
        {"lastActiveMine", 40, 5}, {"selectedLanguage", 99, 7}, {"selectedLanguage", -5, -1},
        {"tutorialStep", 40, 9},   {"tutorialStep", -2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
        Put("gold", 1);
        Put(c.key, c.saved);
        Start();
        EXPECT_EQ(OnDisk<int>(c.key), c.expected);
        // Otherwise the key would still have a file when the cases for other keys run.
        directory.Remove(c.key + std::string(".save"));
    }
    // An item mark past its age, and a clothes item past the content.
    Put("lastActiveAge", 1);
    Put("lastActiveAgeItem", 9);
    // Five clothes items give the positions 0 to 4, so 5 is just past the end. Unlike a mark, a
    // wrong item is not moved to the nearest valid one but taken off, as -1.
    Put("equippedClothes", std::vector<int>{2, 5, -3});
    FileSystem& store = Start();
    EXPECT_EQ(store.lastActiveAgeItem(), 3);
    EXPECT_EQ(store.equippedClothes, (std::vector<int>{2, -1, -1}));
    EXPECT_NE(logs.end(), std::find_if(logs.begin(), logs.end(), [](const std::string& line) {
                  return line == "lastActiveAgeItem 9 is outside the content; it is now 3";
              }));
}
