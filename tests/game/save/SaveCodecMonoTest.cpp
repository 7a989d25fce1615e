// Our writer against the real peer: BinaryFormatter (Mono) reads every file we write and must
// find exactly the values we wrote.
#include "SaveCodecCanonical.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool MonoInstalled() {
    return std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") == 0;
}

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

class SaveFolder {
  public:
    explicit SaveFolder(fs::path dir) : dir(std::move(dir)) { fs::create_directories(this->dir); }

    template <class T> void Write(const std::string& key, const T& value) {
        const std::vector<std::uint8_t> bytes = SaveCodec::Encode(value);
        std::ofstream(dir / (key + ".save"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        expected[key + ".save"] = canonical::Entry(value);
    }

    fs::path dir;
    std::map<std::string, nlohmann::json> expected;
};

TEST(SaveCodecMonoTest, BinaryFormatterReadsEveryKeyTypeAsWritten) {
    if (!MonoInstalled()) {
        GTEST_SKIP() << "mono and mcs are not installed (tools/install-deps.sh --tests)";
    }
    const fs::path root = fs::temp_directory_path() / ("eraforge-mono-" + std::to_string(getpid()));
    const std::string build = std::string(ERAFORGE_SOURCE_DIR) + "/tools/mono/build.sh \"" +
                              (root / "tool").string() + "\"";
    ASSERT_EQ(std::system(build.c_str()), 0) << build;

    SaveFolder saves(root / "saves");
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    saves.Write("gold", std::numeric_limits<int>::max());
    saves.Write("lastActiveAge", -1);
    saves.Write("sound", true);
    saves.Write("isTutorial", false);
    saves.Write("lastOnlineTime", DateTime{638'501'234'567'891'234, DateTimeKind::Local});
    saves.Write("activeMissions", std::vector<int>{0, -5, std::numeric_limits<int>::min(), 7});
    saves.Write("completedMissions", std::vector<int>{});
    saves.Write("boostsBought", std::vector<bool>{true, false, true});
    saves.Write("mineMultipliers", std::vector<double>{1.0, -0.0, nan, inf, 5e-324, 1e308});
    saves.Write("offersActiveTime", std::vector<float>{0.1f, -0.0f, static_cast<float>(nan),
                                                       static_cast<float>(-inf), 1e-45f});
    Mine busy;
    busy.Save(40, 9, GeneralMath(2.8, 6), Mission());
    busy.mission.AddMission(4);
    busy.mission.AddMission(2);
    busy.mission.missionProduct = GeneralMath(1.25, 3);
    saves.Write("mines", std::vector<Mine>{Mine(), busy});
    Age first(3);
    first.Save(1, 17, GeneralMath(9.5, 12), Mission());
    first.missions[2].AddMission(30);
    saves.Write("ages", std::vector<Age>{first, Age(0)});
    Collection done(0);
    done.isPartUnlocked = {true, false, true, true};
    done.isCollected = true;
    saves.Write("collections", std::vector<Collection>{done, Collection(1)});

    const std::string output = Output("mono \"" + (root / "tool" / "Eraforge.exe").string() +
                                      "\" read \"" + saves.dir.string() + "\" 2>&1");
    std::map<std::string, nlohmann::json> read;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(entry.is_discarded()) << "not JSON: " << line;
        ASSERT_FALSE(entry.contains("error")) << line;
        read[entry["file"]] = {{"type", entry["type"]}, {"value", entry["value"]}};
    }
    EXPECT_EQ(read, saves.expected);
    fs::remove_all(root);
}

} // namespace
