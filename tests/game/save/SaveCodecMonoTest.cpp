// Our writer against the real peer: BinaryFormatter (Mono) reads every file the game writes and
// must find exactly the values the store held.
#include "SaveCodecCanonical.h"
#include "game/save/FileSystem.h"
#include "game/save/SaveKey.h"
#include "support/MainSceneRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// system() returns 0 only when the shell finds both programs; && stops at the first missing one.
// Every other result makes the test skip instead of fail.
bool MonoInstalled() {
    return std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") == 0;
}

// Gathers everything the command prints. fgets hands over at most 4095 characters at a time, so a
// longer line arrives in pieces that += joins again. A pipe that cannot open gives an empty
// string, and the exit status is dropped, so the caller has to judge success from the text alone.
std::string Output(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    pclose(pipe);
    return output;
}

// Keeps a path with spaces as one shell argument.
std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Values the game can come to hold that are awkward to encode, put into the store's own lists.
void FillWithAwkwardValues(FileSystem& store) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    store.gold(std::numeric_limits<int>::max());
    store.ticket(0);
    store.prestige(3);
    store.lastActiveAgeItem(2);
    store.tutorialStep(-4);
    store.isTutorial(false);
    store.isDiamondUnlocked(true);
    store.music(false);
    store.activeMissions = {0, -5, std::numeric_limits<int>::min(), 7};
    store.selectedWheelRewards = {1, 2, 3, 4, 5, 6};
    store.selectedWheelIndex2 = {std::numeric_limits<int>::max()};
    store.boostsBought.front() = true;
    store.mineMultipliers = {1.0, -0.0, nan, inf, 5e-324, 1e308};
    store.offersActiveTime = {0.1f, -0.0f, static_cast<float>(nan), static_cast<float>(-inf),
                              1e-45f};
    store.offersNextOfferTime = {299.99f};
    store.isClothesUnlocked = {true, false, true};
    store.equippedClothes = {2, -1, 0};
    // mines[1], ages.front() and missions[2] are used unchecked, so the store must already hold at
    // least two mines and a first age with three missions.
    Mine& busy = store.mines[1];
    busy.Save(40, 9, GeneralMath(2.8, 6), Mission());
    busy.mission.AddMission(4);
    busy.mission.AddMission(2);
    busy.mission.missionProduct = GeneralMath(1.25, 3);
    Age& first = store.ages.front();
    first.Save(1, 17, GeneralMath(9.5, 12), Mission());
    first.missions[2].AddMission(30);
    Collection done(0);
    done.isPartUnlocked = {true, false, true, true};
    done.isCollected = true;
    store.collections = {done, Collection(1)};
}

// What the store holds, key by key, as the canonical JSON of the file it writes.
std::map<std::string, nlohmann::json> Held(FileSystem& store) {
    std::map<std::string, nlohmann::json> held;
    // The field of a key is a variant of pointers to store members. visit calls the generic lambda
    // with the real type, so one line serves single values and lists alike. Entries are filed
    // under the file name to line up with the "file" the reader reports.
    for (const SaveKey& key : FileSystem::Keys()) {
        std::visit(
            [&](auto member) {
                held[SaveKey::FileName(key.name)] = canonical::Entry(store.*member);
            },
            key.field);
    }
    return held;
}

// The whole save folder as the game writes it, after some play and an orderly quit.
TEST(SaveCodecMonoTest, BinaryFormatterReadsTheWholeSaveFolderAsTheStoreWroteIt) {
    if (!MonoInstalled()) {
        GTEST_SKIP() << "mono and mcs are not installed (tools/install-deps.sh --tests)";
    }
    support::TempFolder tool;
    const std::string build =
        std::string(ERAFORGE_SOURCE_DIR) + "/tools/mono/build.sh " + Quoted(tool.path());
    ASSERT_EQ(std::system(build.c_str()), 0) << build;

    support::MainSceneRun run;
    for (int i = 0; i < 5; ++i) {
        run.Tap("mineContainer/0/Click");
    }
    run.Wait(1.5);
    FileSystem& store = run.store();
    FillWithAwkwardValues(store);
    std::map<std::string, nlohmann::json> expected = Held(store);
    // This file is expected to hold the time of the quit, so it is compared with the engine clock
    // and not with what Held found. The clock must not advance between here and Quit.
    expected["lastOnlineTime.save"] = canonical::Entry(run.engine().clock().Now());
    ASSERT_TRUE(store.Commit());
    run.Quit();

    // stderr is merged in, so a crash report from the reader becomes a line that fails the JSON
    // check below and is printed there.
    const std::string output = Output("mono " + Quoted(tool.path() / "Eraforge.exe") + " read " +
                                      Quoted(run.dataDir()) + " 2>&1");
    std::map<std::string, nlohmann::json> read;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // With false as the last argument a bad line gives a discarded value instead of an
        // exception.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(entry.is_discarded()) << "not JSON: " << line;
        ASSERT_FALSE(entry.contains("error")) << line;
        read[entry["file"]] = {{"type", entry["type"]}, {"value", entry["value"]}};
    }
    EXPECT_EQ(read.size(), FileSystem::Keys().size());
    // NaN is unequal to itself as a JSON number, so this can match only if both sides spell it in
    // another form, such as a string.
    EXPECT_EQ(read, expected);
}

} // namespace
