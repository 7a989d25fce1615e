#include "Program.h"
#include "engine/storage/DataDirectory.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveJson.h"

#include <climits>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Saves as a careful attacker of the save folder makes them: through the import, and as files
// written elsewhere (as .NET writes them).
class HostileSaveTest : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() /
                      ("eraforge-hostile-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = folder / "data";

    void TearDown() override { fs::remove_all(folder); }

    program::Result Import(const std::string& json) {
        return program::Run({"save", "import", "--data-dir", data.string()},
                            {.input = json, .environment = {}});
    }
    Json Exported() { return SaveJson::Export(DataDirectory(data)); }

    // The mid-game save of the screenshots, the tutorial done.
    void MidGame() {
        std::ifstream in(ERAFORGE_SOURCE_DIR "/scripts/screenshots/midgame.json");
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        ASSERT_EQ(Import(text).code, 0);
    }
    template <class T> void WriteFile(const std::string& key, const T& value) {
        DataDirectory(data).WriteAtomic(key + ".save", SaveCodec::Encode(value));
    }
    program::Result Play(const std::string& script) {
        const program::ScriptFile file{script};
        return program::Run({"--data-dir", data.string(), "--headless", "--script", file.Path()});
    }
};

std::string List(std::size_t size, const std::string& entry) {
    std::string list = "[";
    for (std::size_t i = 0; i < size; ++i) {
        list += (i == 0 ? "" : ",") + entry;
    }
    return list + "]";
}

// A player's way to the shop's chests, then the purchase of a chest and a wheel ticket.
const char* const ToTheShop =
    "set-clock 2024-03-01T10:00\nseed 7\nwait 7\ntap TakeOffline\n"
    "wait 1\ntap ToggleShop\nwait 0.5\ndrag shopList 0 -700 0.3\nwait 4\n";

} // namespace

// Values no play makes are refused by the import, naming the key, before anything is written.
TEST_F(HostileSaveTest, ImportRefusesWhatNoPlayMakes) {
    const std::string six = "[0,0,0,0,0,0]";
    const std::string wheel = "\"selectedWheelAmount\": " + six +
                              ", \"selectedWheelIndex1\": " + List(6, "-1") +
                              ", \"selectedWheelIndex2\": " + List(6, "-1");
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {"{\"selectedWheelRewards\": [0,0,0,0,0,0,2147483647], " + wheel + "}",
         "\"selectedWheelRewards\" holds 7 entries; the wheel has 6 slots"},
        {"{\"selectedWheelRewards\": [-1,0,0,0,0,0]}", "\"selectedWheelRewards\"[0] is -1"},
        {"{\"selectedWheelAmount\": [-2147483648,0,0,0,0,0]}", "\"selectedWheelAmount\"[0] is -2"},
        {"{\"selectedWheelIndex1\": " + List(100000, "0") + "}", "more than 4096 entries"},
        {"{\"selectedWheelRewards\": [2,0,0,0,0,0], " + wheel + "}",
         "wheel slot 0 (-1, -1) is no prize of its kind"},
        {"{\"selectedWheelRewards\": " + six + ", \"selectedWheelAmount\": [0]}",
         "\"selectedWheelAmount\" holds 1 entries"},
        {"{\"notation\": 7}", "\"notation\" is 7, above 1"},
        {"{\"prestige\": 2147483647}", "\"prestige\" is 2147483647, above"},
        {"{\"activeMissions\": [1,1]}", "\"activeMissions\"[1] is 1, given twice"},
        {"{\"activeMissions\": [0,1,2], \"completedMissions\": [2]}",
         "mission 2 is both active and completed"},
        {"{\"completedMissions\": " + List(100000, "0") + "}", "more than 4096 entries"},
        {"{\"completedMissions\": " + List(4000, "0") + "}", "\"completedMissions\" holds 4000"},
        {"{\"equippedClothes\": [2,2,2]}", "\"equippedClothes\"[1] is 2, an item worn in entry 0"},
        {"{\"equippedClothes\": [6,-1,-1]}",
         "\"equippedClothes\"[0] is 6, an item worn in entry 1"},
        {"{\"offersActiveTime\": [3.4e38,0,0,0,0]}", "\"offersActiveTime\"[0] is"},
        {"{\"offersActiveTime\": [-1,0,0,0,0]}", "\"offersActiveTime\"[0] is -1"},
        {"{\"offersNextOfferTime\": [0,0,0,0,1e9]}", "\"offersNextOfferTime\"[4] is"},
        {"{\"mineMultipliers\": [1e308]}", "\"mineMultipliers\"[0] is"},
        {"{\"mines\": " + List(1000000, "0") + "}", "more than 4096 entries"},
        {"{\"gold\": " + List(3, "[[[[[[[[[[[[[[[[[[0]]]]]]]]]]]]]]]]]]") + "}",
         "nested deeper than any save's"},
        {"{\"gold\": 1, \"padding\": \"" + std::string(5 * 1024 * 1024, ' ') + "\"}",
         "larger than"},
    };
    ASSERT_EQ(Import("{\"gold\": 5}").code, 0);
    const Json before = Exported();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const program::Result refused = Import(c.json);
        EXPECT_EQ(refused.code, 1);
        EXPECT_NE(refused.err.find(c.reason), std::string::npos) << refused.err;
        EXPECT_EQ(Exported(), before);
    }
}

// Files written elsewhere with values no play makes: the start brings each into range with a
// warning and keeps the file aside; nothing negative or endless is shown or saved.
TEST_F(HostileSaveTest, AStartBringsFilesOfHostileValuesIntoRange) {
    MidGame();
    const std::vector<double> factors = Exported()["mineMultipliers"].get<std::vector<double>>();
    WriteFile("gold", -5);
    WriteFile("ticket", -1);
    WriteFile("prestige", -1);
    WriteFile("chestQuantities", std::vector<int>{-3, 1, 0, 0});
    WriteFile("agesMultipliers", std::vector<double>{1e308, -2.0});
    // A negative clock used to end a boost that never began, halving every mine's factor.
    WriteFile("offersActiveTime", std::vector<float>{-1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    WriteFile("offersNextOfferTime", std::vector<float>{3.4e38f, 0.0f, 0.0f, 0.0f, 0.0f});
    const program::Result start = Play("wait 8\nquit\n");
    EXPECT_EQ(start.signal, 0);
    for (const char* told :
         {"gold -5 is below zero", "ticket -1 is below zero", "prestige -1 is below zero",
          "chestQuantities held counts below zero", "agesMultipliers held factors",
          "Offer 0's active clock -1", "Offer 0's cooldown clock"}) {
        EXPECT_NE(start.err.find(told), std::string::npos) << told << "\n" << start.err;
    }
    const Json save = Exported();
    EXPECT_EQ(save["gold"], 0);
    EXPECT_EQ(save["ticket"], 0);
    EXPECT_EQ(save["prestige"], 0);
    EXPECT_EQ(save["chestQuantities"], (Json{0, 1, 0, 0}));
    EXPECT_EQ(save["agesMultipliers"][0], 1e15);
    EXPECT_EQ(save["agesMultipliers"][1], 1.0);
    std::vector<double> after = save["mineMultipliers"].get<std::vector<double>>();
    after.resize(factors.size()); // the start sizes the list to the content
    EXPECT_EQ(after, factors);
    EXPECT_LE(save["offersNextOfferTime"][0].get<double>(), 3600.0);
    EXPECT_TRUE(fs::exists(data / "gold.save.corrupt"));
}

// A wheel of seven saved prizes, one of them past every kind, used to crash every chest
// opening; the counts at the top of an int used to wrap to negative ones when one more came.
TEST_F(HostileSaveTest, AWheelThatDoesNotFitIsDrawnAgainAndCountsStopAtTheTop) {
    MidGame();
    WriteFile("selectedWheelRewards", std::vector<int>{4, 4, 4, 4, 4, 4, INT_MAX});
    WriteFile("selectedWheelAmount", std::vector<int>(6, 1));
    WriteFile("selectedWheelIndex1", std::vector<int>(6, 0));
    WriteFile("selectedWheelIndex2", std::vector<int>(6, 0));
    WriteFile("gold", INT_MAX);
    WriteFile("ticket", INT_MAX);
    WriteFile("chestQuantities", std::vector<int>{0, INT_MAX, 0, 0});
    const program::Result played =
        Play(std::string(ToTheShop) +
             "tap chestContainer/1/buyButton\nwait 0.2\ntap chestContainer/1/BuyYes\nwait 0.2\n"
             "tap chestContainer/1/openButton\nwait 0.2\ntap chestContainer/1/OpenYes\nwait 3\n"
             "tap RewardOpener/collect\nwait 0.5\n"
             "drag shopList 0 -900 0.3\nwait 4\n"
             "tap ShopWheelTicket/buyButton\nwait 0.2\ntap SureYes\nwait 0.2\nquit\n");
    EXPECT_EQ(played.signal, 0) << played.err;
    EXPECT_NE(played.err.find("saved prizes of the wheel do not fit it"), std::string::npos)
        << played.err;
    const Json save = Exported();
    EXPECT_EQ(save["selectedWheelRewards"].size(), 6u);
    for (const char* key : {"gold", "ticket"}) {
        EXPECT_GE(save[key].get<int>(), 0) << key;
    }
    EXPECT_EQ(save["chestQuantities"][1], INT_MAX - 1); // one more, then one opened
    EXPECT_EQ(save["ticket"], INT_MAX);
    // What the game saved imports back.
    EXPECT_EQ(Import(save.dump()).code, 0);
}
