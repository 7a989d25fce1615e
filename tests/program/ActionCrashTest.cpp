#include "Program.h"
#include "engine/storage/DataDirectory.h"
#include "game/save/SaveJson.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

// A player action played by a script on a prepared save. A line "state" in the script marks a
// moment the saves may be found in after a kill: the end of the start, and the end of each
// action.
struct Action {
    const char* name;
    const char* save; // under scripts/
    std::string script;
    // What the action spends and wins; nothing else changes them in these scripts.
    std::vector<std::string> keys;
};

const std::vector<std::string> Prizes = {"gold", "ticket", "chestQuantities", "isClothesUnlocked",
                                         "collections"};
const std::vector<std::string> Wheel = {"selectedWheelRewards", "selectedWheelAmount",
                                        "selectedWheelIndex1", "selectedWheelIndex2"};

std::vector<std::string> With(std::vector<std::string> keys, std::vector<std::string> more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The lines `once` times over, each time followed by a state mark.
std::string Repeated(const std::string& once, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) {
        lines += once + "state\n";
    }
    return lines;
}

std::string Numbered(const std::string& pattern, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        std::string once = pattern;
        for (std::size_t at = once.find('#'); at != std::string::npos; at = once.find('#')) {
            once.replace(at, 1, std::to_string(i));
        }
        lines += once + "state\n";
    }
    return lines;
}

const std::string Start = "wait 6\nstate\n";
const std::string Shop = "tap ToggleShop\nwait 0.5\ndrag shopList 0 -700 0.3\nwait 2\n";

const Action Actions[] = {
    {"BuyingChests", "screenshots/midgame.json",
     Start + Shop +
         Repeated("tap chestContainer/1/buyButton\nwait 0.1\ntap chestContainer/1/BuyYes\n"
                  "wait 0.1\n",
                  12),
     Prizes},
    {"OpeningChests", "screenshots/midgame.json",
     Start + Shop +
         Repeated("tap chestContainer/0/openButton\nwait 0.1\ntap chestContainer/0/OpenYes\n"
                  "wait 0.5\ntap RewardOpener/collect\nwait 0.5\n",
                  8),
     Prizes},
    {"SpinningTheWheel", "screenshots/midgame.json",
     Start + "tap ToggleWheel\nwait 0.5\n" +
         Repeated("tap TurnWheel\nwait 4.5\ntap RewardOpener/collect\nwait 0.5\n", 6),
     With(Prizes, Wheel)},
    {"ClaimingOffers", "screenshots/midgame.json",
     Start + Numbered("tap offers/#\nwait 1\ntap watchAdButton\nwait 6\ntap Advert/Close\n"
                      "wait 1\ntap claimButton\nwait 1\n",
                      3),
     With(Prizes, {"mineMultipliers", "offers"})},
    {"BuyingBoosts", "screenshots/midgame.json",
     Start + "tap ToggleShop\nwait 0.5\n" + Numbered("tap boostsBuyButtons/#\nwait 0.1\n", 6),
     With(Prizes, {"mineMultipliers", "agesMultipliers", "boostsBought"})},
    {"CollectingAMissionAndReincarnating", "play/reincarnate.json",
     "wait 4\nstate\ntap OpenMissions\nwait 0.1\ntap missionContainer/0/checkButton\nwait "
     "0.1\nstate\ntap OpenMissions\nwait 1\ntap Reincarnate\nwait 2\nstate\n",
     With(Prizes,
          {"prestige", "mineMultipliers", "agesMultipliers", "completedMissions", "progress"})},
};

// What the start pads each list with up to the content's length.
const std::map<std::string, Json> Padding = {
    {"chestQuantities", 0},   {"isClothesUnlocked", false}, {"boostsBought", false},
    {"mineMultipliers", 1.0}, {"agesMultipliers", 1.0},
};

// Kills the real binary at random moments while it plays one player action, again and again,
// and checks after each kill that the saves hold the state from before the action or from
// after it, never one between: nothing spent without its prize, nothing won twice.
// ERAFORGE_CRASH_KILLS asks for more kills (100 by default), ERAFORGE_CRASH_SEED repeats a run.
class ActionCrashTest : public ::testing::TestWithParam<Action> {
  protected:
    // On the disk, not in memory: the flushes of a commit then take long enough for kills to
    // land between its files.
    fs::path folder =
        fs::temp_directory_path() / ("eraforge-action-crash-" + std::to_string(::getpid()));
    fs::path data = folder / "data";
    fs::path prepared = folder / "prepared";

    void TearDown() override { fs::remove_all(folder); }

    // The prepared save, rich enough for every action again and again, with no time away.
    static Json Prepared(const Action& action) {
        std::ifstream file(std::string(ERAFORGE_SOURCE_DIR) + "/scripts/" + action.save);
        Json save = Json::parse(file);
        save["gold"] = 1'000'000;
        save["ticket"] = 10;
        save["chestQuantities"] = {10, 10, 10, 10};
        save.erase("lastOnlineTime");
        return save;
    }

    void Import(const Json& save) {
        ASSERT_EQ(program::Run({"save", "import", "--data-dir", prepared.string()},
                               {.input = save.dump(), .environment = {}})
                      .code,
                  0);
    }

    // The prepared save again, copied: an import would flush every file.
    void Reset() {
        fs::remove_all(data);
        fs::copy(prepared, data, fs::copy_options::recursive);
    }

    // The script up to its n-th state mark (all of it for -1), then a quit.
    static std::string Script(const Action& action, int marks) {
        std::string script = "set-clock 2024-03-01T10:00\nseed 7\n";
        std::istringstream lines(action.script);
        int seen = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line == "state") {
                if (++seen == marks) {
                    break;
                }
            } else {
                script += line + "\n";
            }
        }
        return script + "quit\n";
    }

    std::vector<std::string> Play(const program::ScriptFile& script) {
        return {"--data-dir", data.string(), "--headless", "--script", script.Path()};
    }

    // What the action's keys hold as the next start reads them. An offer counts as claimed or
    // not (its clocks run on), the mines as played or not (they produce on), a missing list as
    // empty, and a list the start sizes to the content without the defaults it pads with.
    Json Projection(const std::vector<std::string>& keys) {
        const Json save = SaveJson::Export(DataDirectory(data));
        Json seen = Json::object();
        for (const std::string& key : keys) {
            if (key == "offers") {
                Json active = Json::array();
                for (const Json& seconds : save.value("offersActiveTime", Json::array())) {
                    active.push_back(seconds.get<double>() > 0.0);
                }
                seen[key] = active;
            } else if (key == "progress") {
                bool played = false;
                for (const Json& mine : save.value("mines", Json::array())) {
                    played = played || mine["autoLevel"].get<int>() > 0 ||
                             mine["clickLevel"].get<int>() > 1;
                }
                seen[key] = played;
            } else if (const auto padding = Padding.find(key); padding != Padding.end()) {
                Json list = save.value(key, Json::array());
                while (!list.empty() && list.back() == padding->second) {
                    list.erase(list.size() - 1);
                }
                seen[key] = list;
            } else {
                seen[key] = save.contains(key) ? save[key] : Json::array();
            }
        }
        return seen;
    }

    static double Seconds(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double>(d).count();
    }
};

} // namespace

TEST_P(ActionCrashTest, AKillLeavesTheStateBeforeTheActionOrAfterIt) {
    const Action& action = GetParam();
    const int kills = std::max(FromEnvironment("ERAFORGE_CRASH_KILLS", 100), 2);
    const auto seed = static_cast<unsigned>(
        FromEnvironment("ERAFORGE_CRASH_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("ERAFORGE_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const Json save = Prepared(action);

    // The states a kill may leave: the save as imported, and each marked moment played whole.
    std::vector<Json> states;
    Import(save);
    Reset();
    states.push_back(Projection(action.keys));
    const std::string text = action.script;
    int marks = 0;
    for (std::size_t at = text.find("state\n"); at != std::string::npos;
         at = text.find("state\n", at + 1)) {
        ++marks;
    }
    double playTime = 0.0;
    double startTime = 0.0; // to the first mark: no action yet
    for (int mark = 1; mark <= marks; ++mark) {
        Reset();
        const program::ScriptFile script(Script(action, mark));
        const auto start = std::chrono::steady_clock::now();
        const program::Result result = program::Run(Play(script));
        ASSERT_EQ(result.code, 0) << result.err;
        playTime = Seconds(std::chrono::steady_clock::now() - start);
        startTime = mark == 1 ? playTime : startTime;
        if (states.back() != Projection(action.keys)) {
            states.push_back(Projection(action.keys));
        }
    }
    ASSERT_GT(states.size(), 2u) << "the script did not play the action";

    const program::ScriptFile whole(Script(action, -1));
    int killedMidway = 0;
    double windowScale = 1.2;
    for (int kill = 0; killedMidway < kills && kill < 10 * kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Reset();
        program::Process process(Play(whole));
        // Mostly while the actions play, some during the start too.
        const double earliest = 0.5 * startTime;
        std::uniform_real_distribution<double> moment(earliest,
                                                      std::max(earliest, windowScale * playTime));
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        if (process.Kill().signal == SIGKILL) {
            ++killedMidway;
        } else {
            windowScale *= 0.8;
        }
        DataDirectory(data).Recover(); // as the next start does first
        Json found;
        ASSERT_NO_THROW(found = Projection(action.keys)) << "a file does not read after the kill";
        EXPECT_NE(std::find(states.begin(), states.end(), found), states.end())
            << "between two states: " << found.dump() << "\nstates:\n"
            << Json(states).dump();
    }
    EXPECT_EQ(killedMidway, kills) << "too few kills landed while the program ran";
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionCrashTest, ::testing::ValuesIn(Actions),
                         [](const ::testing::TestParamInfo<Action>& info) {
                             return std::string(info.param.name);
                         });

// A phone ends the game without a word a while after a purchase: the purchase is there.
TEST(KilledAfterAPurchase, FindsItOnTheNextStart) {
    const fs::path data =
        fs::temp_directory_path() / ("eraforge-killed-" + std::to_string(::getpid()));
    std::ifstream file(std::string(ERAFORGE_SOURCE_DIR) + "/scripts/screenshots/midgame.json");
    Json save = Json::parse(file);
    save["gold"] = 1'000'000;
    ASSERT_EQ(program::Run({"save", "import", "--data-dir", data.string()},
                           {.input = save.dump(), .environment = {}})
                  .code,
              0);
    const program::ScriptFile buy(
        "wait 6\ntap TakeOffline\nwait 1\ntap ToggleShop\nwait 0.5\ndrag shopList 0 -700 0.3\n"
        "wait 2\ntap chestContainer/1/buyButton\nwait 0.1\ntap chestContainer/1/BuyYes\n"
        "wait 3600\nquit\n");
    program::Process game({"--data-dir", data.string(), "--headless", "--script", buy.Path()});
    const auto chests = [&] {
        return SaveJson::Export(DataDirectory(data))["chestQuantities"][1].get<int>();
    };
    const int before = save["chestQuantities"][1].get<int>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int seen = before;
    while (seen == before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        try {
            seen = chests();
        } catch (const std::exception&) {
            // caught between two files of a write; the next look sees it whole
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(game.Kill().signal, SIGKILL) << "the game ended before the kill";
    ASSERT_EQ(seen, before + 1) << "the purchase did not reach the disk within a minute";

    const program::ScriptFile look("wait 6\nquit\n");
    ASSERT_EQ(
        program::Run({"--data-dir", data.string(), "--headless", "--script", look.Path()}).code, 0);
    const Json after = SaveJson::Export(DataDirectory(data));
    EXPECT_EQ(after["chestQuantities"][1].get<int>(), before + 1);
    EXPECT_LT(after["gold"].get<int>(), 1'000'000);
    fs::remove_all(data);
}
