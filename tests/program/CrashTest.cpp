#include "Program.h"
#include "engine/storage/DataDirectory.h"
#include "game/save/SaveJson.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

// Kills the real binary with SIGKILL at random moments while it saves and while it imports, and
// checks after each kill what the next start finds: every file whole, no key lost, an import
// all or nothing, no temporary file left. ERAFORGE_CRASH_KILLS asks for more kills (100 by
// default), ERAFORGE_CRASH_SEED repeats a run.
class CrashTest : public ::testing::Test {
  protected:
    // In memory where there is a tmpfs: a kill is not a power cut, so flushes to a disk would
    // only make each run slower, and fewer kills would fit in the suite's time.
    fs::path folder =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("eraforge-crash-" + std::to_string(::getpid()));
    fs::path data = folder / "data";
    program::ScriptFile play{[] {
        // Saves all the time: the start writes every key, each background three more.
        std::string script = "wait 7\n";
        for (int i = 0; i < 15; ++i) {
            script += "tap mineContainer/0/Click\nwait 0.1\nbackground\nforeground\n";
        }
        return script + "quit\n";
    }()};

    void TearDown() override { fs::remove_all(folder); }

    program::Result Play() {
        return program::Run({"--data-dir", data.string(), "--headless", "--script", play.Path()});
    }
    std::vector<std::string> Import() { return {"save", "import", "--data-dir", data.string()}; }

    // A restore of the newest backup, and what that backup holds.
    std::pair<std::vector<std::string>, Json> Restore() {
        const std::string listed =
            program::Run({"save", "backups", "--data-dir", data.string()}).out;
        const std::string number = listed.substr(0, listed.find(' '));
        return {{"save", "restore", number, "--data-dir", data.string()},
                SaveJson::Export(DataDirectory(data / "backups" / number))};
    }

    // Every file reads (an export reads each one as the game would).
    Json Exported() { return SaveJson::Export(DataDirectory(data)); }

    std::set<std::string> Keys() {
        std::set<std::string> keys;
        const Json save = Exported();
        for (const auto& item : save.items()) {
            keys.insert(item.key());
        }
        return keys;
    }

    // What the next start does before it reads anything; then nothing half-written is left.
    void NextStart() {
        DataDirectory(data).Recover();
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            EXPECT_NE(name[0], '.') << "a temporary file survived: " << name;
            EXPECT_NE(name, DataDirectory::JournalName);
        }
    }

    static double Seconds(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double>(d).count();
    }
};

// Another save of the same keys, different in every count, flag and mine level.
Json Changed(Json save) {
    for (const char* key : {"gold", "ticket", "prestige", "tutorialStep"}) {
        save[key] = save[key].get<int>() + 1;
    }
    for (const char* key : {"sound", "music", "isTutorial", "isDiamondUnlocked"}) {
        save[key] = !save[key].get<bool>();
    }
    for (Json& mine : save["mines"]) {
        mine["clickLevel"] = mine["clickLevel"].get<int>() + 1;
    }
    return save;
}

} // namespace

TEST_F(CrashTest, KilledWhileSavingImportingOrRestoringNothingIsTornLostOrMixed) {
    const int kills = std::max(FromEnvironment("ERAFORGE_CRASH_KILLS", 100), 2);
    const auto seed = static_cast<unsigned>(
        FromEnvironment("ERAFORGE_CRASH_SEED", static_cast<int>(std::random_device{}())));
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("ERAFORGE_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);

    // Two whole saves of the same keys, and how long a run of each kind takes.
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Play().code, 0);
    const double playTime = Seconds(std::chrono::steady_clock::now() - start);
    const Json first = Exported();
    const Json second = Changed(first);
    start = std::chrono::steady_clock::now();
    ASSERT_EQ(program::Run(Import(), {.input = second.dump(), .environment = {}}).code, 0);
    const double importTime = Seconds(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(Exported(), second);
    ASSERT_EQ(Play().code, 0); // its start keeps a backup to restore
    start = std::chrono::steady_clock::now();
    const program::Result restored = program::Run(Restore().first);
    ASSERT_EQ(restored.code, 0) << restored.err;
    const double restoreTime = Seconds(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(program::Run(Import(), {.input = second.dump(), .environment = {}}).code, 0);
    bool isSecond = true;

    // A kill that comes after the run ended proves nothing: the moments are drawn from a window
    // that shrinks at each miss, so kills land midway however fast or loaded the machine is.
    int killedMidway = 0;
    double windowScale = 1.2;
    for (int kill = 0; killedMidway < kills && kill < 10 * kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const bool importing = kill % 3 == 0;
        const bool restoring = kill % 3 == 2;
        const std::set<std::string> keysBefore = Keys();
        const Json before = Exported();
        const double window = windowScale * (importing   ? importTime
                                             : restoring ? restoreTime
                                                         : playTime);
        std::uniform_real_distribution<double> moment(0.0, window);
        const Json& target = isSecond ? first : second;
        const auto [restore, restored] = Restore();
        program::Process process(importing   ? Import()
                                 : restoring ? restore
                                             : std::vector<std::string>{"--data-dir", data.string(),
                                                                        "--headless", "--script",
                                                                        play.Path()},
                                 {.input = importing ? target.dump() : "", .environment = {}});
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        if (process.Kill().signal == SIGKILL) {
            ++killedMidway;
        } else {
            windowScale *= 0.8;
        }

        Json found;
        ASSERT_NO_THROW(found = Exported()) << "a file does not read after the kill";
        std::set<std::string> keysAfter;
        for (const auto& item : found.items()) {
            keysAfter.insert(item.key());
        }
        EXPECT_TRUE(
            std::includes(keysAfter.begin(), keysAfter.end(), keysBefore.begin(), keysBefore.end()))
            << "a key was lost";
        NextStart();
        if (importing) {
            const Json now = Exported();
            ASSERT_TRUE(now == first || now == second) << "the import left old and new keys mixed";
            isSecond = now == second;
        } else if (restoring) {
            const Json now = Exported();
            ASSERT_TRUE(now == before || now == restored)
                << "the restore left old and restored keys mixed";
            ASSERT_EQ(program::Run(Import(), {.input = first.dump(), .environment = {}}).code, 0);
            isSecond = false;
        } else {
            // Back to a known save for the next import.
            ASSERT_EQ(program::Run(Import(), {.input = first.dump(), .environment = {}}).code, 0);
            isSecond = false;
        }
    }
    EXPECT_EQ(killedMidway, kills) << "too few kills landed while the program ran";
    EXPECT_EQ(Play().code, 0) << "the game starts after it all";
}
