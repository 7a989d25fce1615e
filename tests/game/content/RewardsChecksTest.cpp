/*
 * Checks the loader's rules on chests, the wheel, clothes, collections and their store counts,
 * using a copy of the shipped content instead of the small fixture. A case edits game.json in
 * memory, Fault() writes it out and loads the folder, and the message is compared from the file
 * name onwards. The expected texts hold numbers from the shipped content, such as 4 chests and 18
 * clothes, so adding or removing entries there means updating the cases here.
 */
#include "game/content/ContentError.h"
#include "game/content/ContentLoader.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the game's own content whose game.json a case changes before loading.
class ShippedCopy {
  public:
    // Folder names join a prefix, the process id and the case name, so cases and parallel test
    // processes do not share a copy.
    explicit ShippedCopy(const std::string& name)
        : folder(fs::path(testing::TempDir()) /
                 ("rewards_" + std::to_string(::getpid()) + "_" + name)) {
        // Needed before the copy: without an overwrite option, fs::copy throws on a file that
        // already exists.
        fs::remove_all(folder);
        fs::copy(fs::path(ERAFORGE_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
        std::ifstream in(folder / "game.json");
        game = json::parse(in);
    }
    ~ShippedCopy() { fs::remove_all(folder); }

    // Saves the edited document over the copied one and returns the fault that loading stops at,
    // or a fixed text when it loads.
    std::string Fault() {
        // The temporary stream is closed at the end of this statement, so the loader sees the
        // complete file.
        std::ofstream(folder / "game.json") << game.dump();
        try {
            ContentLoader::Load(folder.string());
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // Drops the folder by searching for the file name, so a case here has to cause a fault
            // whose message names game.json.
            return message.substr(message.find("game.json"));
        }
        return "loaded without a fault";
    }

    fs::path folder;
    json game;
};

// As the change receives the game document alone, these cases cannot alter pictures or language
// files.
struct FaultCase {
    const char* name;
    std::function<void(json&)> change;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardsFault : public testing::TestWithParam<FaultCase> {};

// The edit must precede Fault(), which does the writing and the loading.
TEST_P(RewardsFault, StopsLoadingWithFileEntryAndRule) {
    ShippedCopy content(GetParam().name);
    GetParam().change(content.game);
    EXPECT_EQ(content.Fault(), GetParam().message);
}

// The indexes refer to shipped entries: chest 1 needs at least five rewards, for example, and
// there must be a clothes entry 5. Each change should break one rule, or another message may come
// first.
const FaultCase faults[] = {
    {"ChestThatCouldGrantNothing",
     [](json& g) {
         // Only clothes and pieces left, which run out.
         g["chests"][0]["chances"] = {0, 40, 25, 0};
     },
     "game.json: chests[0].rewards has no gold, ticket or chest slot with a chance above 0, so "
     "the chest could grant nothing"},
    {"ChestGrantingNoReward", [](json& g) { g["chests"][1]["maxRewardCount"] = 0; },
     "game.json: chests[1].maxRewardCount is below 1, so the chest could grant nothing"},
    {"ChancesNotParallel", [](json& g) { g["chests"][0]["chances"].erase(3); },
     "game.json: chests[0].chances has 3 entries for 4 rewards"},
    {"ChanceOver100", [](json& g) { g["chests"][2]["chances"][1] = 101; },
     "game.json: chests[2].chances[1] is not between 0 and 100"},
    {"ChestIdOffItsPosition", [](json& g) { g["chests"][2]["index"] = 1; },
     "game.json: chests[2].index is 1, not its position 2"},
    {"ChestSlotNamingNoChest", [](json& g) { g["chests"][1]["rewards"][4]["chestIndex"] = 7; },
     "game.json: chests[1].rewards[4].chestIndex is 7, which is no chest"},
    {"GoldBoundsTheWrongWayRound", [](json& g) { g["chests"][0]["maxGold"] = 5; },
     "game.json: chests[0].maxGold is below minGold, or minGold is negative"},
    {"ChestNameForEveryLanguage", [](json& g) { g["chests"][3]["name"].erase(7); },
     "game.json: chests[3].name has 7 texts, not one for each of the 8 languages"},
    {"WheelWithNoGoldKind",
     [](json& g) {
         // Changes every gold kind, however many the wheel has, since a single one left over would
         // satisfy the rule.
         for (json& kind : g["wheel"]["rewardDatas"]) {
             if (kind["rewardType"] == 0) {
                 kind["rewardType"] = 4;
             }
         }
     },
     "game.json: wheel.rewardDatas has no gold kind"},
    {"ClothesIdOffItsPosition", [](json& g) { g["clothes"][3]["index"] = 4; },
     "game.json: clothes[3].index is 4, not its position 3"},
    {"ClothesPictureMissing", [](json& g) { g["clothes"][5]["img"] = "nothing"; },
     "game.json: clothes[5].img names the picture \"nothing\", which is not in pictures.json"},
    {"CollectionIdOffItsPosition", [](json& g) { g["collections"][2]["index"] = 0; },
     "game.json: collections[2].index is 0, not its position 2"},
    {"CollectionWithThreePieces", [](json& g) { g["collections"][1]["parts"].erase(0); },
     "game.json: collections[1].parts has 3 pictures, not 4"},
    {"ClothesCountDisagreesWithTheStore", [](json& g) { g["storeCounts"]["clothesSize"] = 17; },
     "game.json: storeCounts.clothesSize is 17, but clothes has 18 entries"},
    {"ChestCountDisagreesWithTheStore", [](json& g) { g["storeCounts"]["chestSize"] = 5; },
     "game.json: storeCounts.chestSize is 5, but chests has 4 entries"},
    {"CollectionCountDisagreesWithTheStore",
     [](json& g) { g["storeCounts"]["collectionSize"] = 0; },
     "game.json: storeCounts.collectionSize is 0, but collections has 6 entries"},
};

INSTANTIATE_TEST_SUITE_P(Rules, RewardsFault, testing::ValuesIn(faults),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             // Names each test after its case, so names must be unique and usable
                             // as identifiers.
                             return std::string(info.param.name);
                         });

} // namespace
