/*
 * Checks the conversion of a save folder into one JSON object and back again. The fixture tests
 * write encoded values into a temporary folder and export it; they then compare the JSON, or
 * import it into a second folder and compare the files byte for byte. The refusal tests start from
 * JSON text, run it through Parse and Encode, and look for the expected words in the error. Both
 * directions share one small set of limits, so the bounds quoted in the expected messages follow
 * from the numbers set there.
 */
#include "game/save/SaveJson.h"

#include "SaveCodecCanonical.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The bounds of a small content: 6 mines, ages of 6 and 4 items, offers of any length.
const SaveLimits Limits = [] {
    // A count also bounds the indexes into it, with the highest allowed index one lower. Two
    // entries in ageItemSize make lastActiveAge 2 "above 1", tutorialSize 10 makes step 10 "above
    // 9", and clothesSize 5 makes clothes 9 "above 4". Changing a number here changes the messages
    // the last test expects.
    SaveLimits limits{.counts = {.mineSize = 6,
                                 .boostSize = 4,
                                 .chestSize = 3,
                                 .maxActiveMission = 3,
                                 .clothesSize = 5,
                                 .offerSize = 5,
                                 .collectionSize = 2,
                                 .equippableClothesSize = 3,
                                 .tutorialSize = 10,
                                 .languages = {"en", "tr", "de", "fr", "es", "nl", "it", "pt"},
                                 .ageItemSize = {6, 4}},
                      .maxLevel = 100000};
    // One time for each of the five offers, set to the largest finite float, so that an offer time
    // is never refused for its size and 3.4028235e38f still imports.
    limits.offerActiveTimes = limits.offerNextTimes = std::vector<float>(5, 3.4028235e38f);
    return limits;
}();

class SaveJsonTest : public ::testing::Test {
  protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // files. The folder must be declared before the two directories, because members are
    // initialised in order and both paths are built from it.
    fs::path folder = fs::temp_directory_path() /
                      ("eraforge-json-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    DataDirectory directory{folder / "a"};
    DataDirectory other{folder / "b"};

    void TearDown() override { fs::remove_all(folder); }

    // Takes the key without its suffix. The type of the value picks the encoding, so callers spell
    // out the vector type rather than pass a braced list.
    template <class T> void Put(const std::string& key, const T& value) {
        directory.WriteAtomic(key + ".save", SaveCodec::Encode(value));
    }

    // A save with the awkward numbers: the shortest and the longest doubles, negative zero,
    // floats that widen to long doubles, and records with missions.
    void PutAwkwardSave(bool importable = false) {
        Put("tutorialStep", 4);
        // The importable variant keeps to values the import accepts. The other one holds a
        // negative amount, an infinity and a NaN, which can be exported but not read back in.
        Put("gold", importable ? 7 : -7);
        Put("sound", false);
        // The ticks exceed 2^53, so a detour through a double would round the last digits.
        Put("lastOnlineTime", DateTime{638'396'640'123'456'789, DateTimeKind::Local});
        if (importable) {
            // The last value lies just under the import bound of 1e+15.
            Put("mineMultipliers", std::vector<double>{0.1, 1.0 / 3.0, 5e-324, 999999999999999.9});
            Put("offersActiveTime", std::vector<float>{0.1f, 3.4028235e38f, 1e-45f, 299.99f});
        } else {
            Put("mineMultipliers",
                std::vector<double>{0.1, 1.0 / 3.0, -0.0, 5e-324, 1.7976931348623157e308,
                                    std::numeric_limits<double>::infinity()});
            Put("offersActiveTime",
                std::vector<float>{0.1f, 3.4028235e38f, 1e-45f, 299.99f, std::nanf("")});
        }
        Put("boostsBought", std::vector<bool>{true, false, true});
        Mine mine;
        mine.Save(12, 3, GeneralMath(2.8, importable ? 7 : 6), Mission());
        // Missions are added after Save, which takes an empty Mission here. The finished mission,
        // ids 4 and 9, is then reused for the age below, so it has to be complete by that point.
        mine.mission.AddMission(4);
        mine.mission.AddMission(9);
        // This double is not the one nearest 0.3; it needs all 17 digits to survive the trip
        // through text.
        mine.mission.missionProduct = GeneralMath(0.30000000000000004, 3);
        Put("mines", std::vector<Mine>{mine, Mine()});
        Age age(3);
        age.Save(2, 5, GeneralMath(9.99, importable ? 13 : 12), mine.mission);
        Put("ages", std::vector<Age>{age, Age()});
        Collection collection(1);
        collection.isPartUnlocked[2] = true;
        Put("collections", std::vector<Collection>{Collection(0), collection});
    }

    // Joins names and raw bytes into one string, so a missing, extra or changed file makes two
    // folders differ. The names are sorted because directory_iterator promises no order.
    std::string FilesOf(const DataDirectory& dir) {
        std::string all;
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(dir.Root())) {
            names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            const auto bytes = dir.ReadAll(name.string());
            all += name.string() + ":" + std::string(bytes.begin(), bytes.end()) + "\n";
        }
        return all;
    }
};

// Gives the message of the refusal, or "accepted", which contains none of the expected texts and
// so fails the caller's search. Just runtime_error is caught: an exception of the JSON library
// itself is not one, so it would escape and fail the test.
std::string Refusal(const std::string& text) {
    try {
        SaveJson::Encode(SaveJson::Parse(text), Limits);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "accepted";
}

} // namespace

TEST_F(SaveJsonTest, ExportImportExportIsIdenticalBitForBit) {
    PutAwkwardSave(true);
    const Json exported = SaveJson::Export(directory);
    // dump and Parse force the values through real text, so digits lost in printing would show up.
    // The files are compared as well, since two different bit patterns could print alike.
    other.WriteAllAtomic(SaveJson::Encode(SaveJson::Parse(exported.dump()), Limits));
    EXPECT_EQ(SaveJson::Export(other).dump(), exported.dump());
    EXPECT_EQ(FilesOf(other), FilesOf(directory));
}

TEST_F(SaveJsonTest, NaNsExportWithTheirBitsAndAreRefusedOnImport) {
    // .NET's own NaNs are negative; these lists were written by BinaryFormatter.
    fs::copy_file(fs::path(ERAFORGE_FIXTURES_DIR) / "nrbf" / "mineMultipliers.save",
                  directory.PathOf("mineMultipliers.save"));
    // Builds a number from its exact bits: 8 bytes give a double, otherwise a float. memcpy keeps
    // the sign and payload of a NaN, which a numeric conversion would not preserve.
    const auto number = [](auto bits) {
        using F = std::conditional_t<sizeof(bits) == 8, double, float>;
        F value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    };
    // Both patterns have all exponent bits set and a fraction other than zero, which makes them
    // NaNs. Their payloads are unusual, so the export has to spell out the bits: 16 hex digits for
    // a double, 8 for a float.
    Put("agesMultipliers", std::vector<double>{number(std::uint64_t{0x7ff0000000000123})});
    Put("offersNextOfferTime", std::vector<float>{number(std::uint32_t{0xffa00001})});
    const Json exported = SaveJson::Export(directory);
    EXPECT_EQ(exported["mineMultipliers"][4], "-NaN");
    EXPECT_EQ(exported["agesMultipliers"][0], "NaN:7ff0000000000123");
    EXPECT_EQ(exported["offersNextOfferTime"][0], "NaN:ffa00001");
    // No play makes them: the screens would show "nan", and they spread into every product.
    EXPECT_EQ(Refusal(exported.dump()), R"("mineMultipliers"[2] is 1e+300, above 1e+15)");
}

TEST_F(SaveJsonTest, ExportUsesTheStoreKeyOrderAndTheDocumentedShapes) {
    PutAwkwardSave();
    // ordered_json keeps the order of insertion, where plain json would sort the keys.
    // PutAwkwardSave writes tutorialStep before gold, so finding gold first shows that the order
    // does not come from the writing.
    const Json save = SaveJson::Export(directory);
    std::vector<std::string> keys;
    for (const auto& item : save.items()) {
        keys.push_back(item.key());
    }
    // Missing files have no entry; the time of the last quit comes last.
    EXPECT_EQ(keys, (std::vector<std::string>{"gold", "ages", "mines", "collections",
                                              "mineMultipliers", "offersActiveTime", "boostsBought",
                                              "sound", "tutorialStep", "lastOnlineTime"}));
    EXPECT_EQ(save["lastOnlineTime"].dump(), R"({"ticks":638396640123456789,"kind":"Local"})");
    // Floats are printed with the fewest digits that identify the float. Widened to double first,
    // 0.1f would read 0.10000000149011612. JSON has no NaN or infinity, so these become strings.
    EXPECT_EQ(save["offersActiveTime"].dump(), R"([0.1,3.4028235e+38,1e-45,299.99,"NaN"])");
    EXPECT_EQ(save["mineMultipliers"].dump(),
              R"([0.1,0.3333333333333333,-0.0,5e-324,1.7976931348623157e+308,"Infinity"])");
    EXPECT_EQ(save["mines"][0].dump(),
              R"({"clickLevel":12,"autoLevel":3,"product":{"value":2.8,"exponent":6},)"
              R"("mission":{"missionCount":2,"missionIds":[4,9],)"
              R"("missionProduct":{"value":0.30000000000000004,"exponent":3}}})");
    EXPECT_EQ(save["ages"][1].dump(), R"({"size":0,"levels":[],"products":[],"missions":[]})");
    EXPECT_EQ(save["collections"][1].dump(),
              R"({"index":1,"isPartUnlocked":[false,false,true,false],"isCollected":false,)"
              R"("partSize":4})");
}

TEST_F(SaveJsonTest, UnreadableFileFailsTheExportAndStaysWhereItIs) {
    Put("gold", 3);
    // Three bytes are too short to be a save file, so decoding has to fail and the error should
    // say where.
    directory.WriteAtomic("ticket.save", std::vector<std::uint8_t>{0, 1, 2});
    try {
        SaveJson::Export(directory);
        // FAIL records the failure and returns; it does not throw, so the catch below cannot
        // swallow it.
        FAIL() << "exported";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ticket.save"), std::string::npos) << message;
        EXPECT_NE(message.find("offset"), std::string::npos) << message;
    }
    // A failed export must not rename or remove the file it could not read.
    EXPECT_TRUE(directory.Exists("ticket.save"));
    EXPECT_FALSE(directory.Exists("ticket.save.corrupt"));
}

TEST(SaveJsonRefusal, NamesTheKeyAndWhatIsWrong) {
    // A complete, valid record. Placed first in a list, it shows that the error names the broken
    // entry after it, "mines"[1].
    const std::string mine =
        R"({"clickLevel":1,"autoLevel":0,"product":{"value":0,"exponent":0},)"
        R"("mission":{"missionCount":0,"missionIds":[],"missionProduct":{"value":0,"exponent":0}}})";
    // Each expected text is a part of the message, mostly the path to the value followed by the
    // reason. The numbers sit just past an edge: 2147483648 and -2147483649 are one outside a
    // 32-bit int, and 1e39 is beyond the largest float. The bits 3ff0000000000000 are those of 1.0
    // and no NaN, while 7fc0000 has seven digits where a float needs eight.
    const std::pair<std::string, std::string> cases[] = {
        {R"([1, 2])", "expected one JSON object"},
        {R"({"gold": 1, "diamonds": 3})", R"("diamonds": not a save key)"},
        {R"({"gold": "5"})", R"("gold": expected an integer)"},
        {R"({"gold": 1.5})", R"("gold": expected an integer)"},
        {R"({"gold": 2147483648})", R"("gold": expected an integer)"},
        {R"({"ticket": -2147483649})", R"("ticket": expected an integer)"},
        {R"({"sound": 1})", R"("sound": expected true or false)"},
        {R"({"activeMissions": [0, "1"]})", R"("activeMissions"[1]: expected an integer)"},
        {R"({"boostsBought": true})", R"("boostsBought": expected an array)"},
        {R"({"mineMultipliers": [1, null]})", R"("mineMultipliers"[1]: expected a number)"},
        {R"({"mineMultipliers": ["NaN:3ff0000000000000"]})", R"("mineMultipliers"[0]: expected)"},
        {R"({"offersActiveTime": ["NaN:7fc0000"]})", R"("offersActiveTime"[0]: expected)"},
        {R"({"offersActiveTime": [1e39]})", R"("offersActiveTime"[0]: out of range)"},
        {R"({"lastOnlineTime": {"ticks": -1, "kind": "Local"}})", R"("lastOnlineTime".ticks)"},
        {R"({"lastOnlineTime": {"ticks": 1, "kind": "Mars"}})", R"("lastOnlineTime".kind)"},
        {R"({"lastOnlineTime": {"ticks": 1}})", R"("lastOnlineTime".kind)"},
        {R"({"lastOnlineTime": {"ticks": 1, "kind": "Utc", "zone": 2}})",
         R"("lastOnlineTime": unknown member "zone")"},
        {R"({"mines": [)" + mine + R"(, {"clickLevel": 1}]})",
         R"("mines"[1]: missing member "autoLevel")"},
        {R"({"mines": [{"clickLevel":1,"autoLevel":0,"product":{"value":0},"mission":{}}]})",
         R"("mines"[0].product: missing member "exponent")"},
        {R"({"mines": [{"clickLevel":1,"autoLevel":0,"product":{"value":0,"exponent":0},)"
         R"("mission":{"missionCount":2,"missionIds":[1],"missionProduct":{"value":0,"exponent":0}}}]})",
         R"("mines": mines[0].mission: missionCount is 2 but there are 1 missionIds)"},
        {R"({"ages": [{"size": 2, "levels": [0], "products": [], "missions": []}]})",
         R"("ages": ages[0]: size is 2)"},
        {R"({"collections": [{"index":0,"isPartUnlocked":[true],"isCollected":false,"partSize":4}]})",
         R"("collections": collections[0]: partSize is 4 but isPartUnlocked holds 1)"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_NE(Refusal(text).find(expected), std::string::npos)
            << text << "\n  gave: " << Refusal(text);
    }
}

// Values no play could save: the screens would show them ("-2", "infQd") or stall on them.
TEST(SaveJsonRefusal, WhatNoPlayCouldSaveIsRefusedNamingTheKey) {
    // Writes one mine as JSON text. missionCount is 0 for empty ids and 2 otherwise, so ids must
    // be empty or hold exactly two entries; with another number the count mismatch could be
    // reported instead of the fault under test.
    const auto mine = [](const std::string& click, const std::string& product,
                         const std::string& ids) {
        return R"({"clickLevel":)" + click + R"(,"autoLevel":0,"product":)" + product +
               R"(,"mission":{"missionCount":)" + std::to_string(ids.empty() ? 0 : 2) +
               R"(,"missionIds":[)" + ids + R"(],"missionProduct":{"value":0,"exponent":0}}})";
    };
    const std::string zero = R"({"value":0,"exponent":0})";
    std::string sevenMines = mine("1", zero, "");
    // One mine plus six more makes seven, one over mineSize.
    for (int i = 0; i < 6; ++i) {
        sevenMines += "," + mine("1", zero, "");
    }
    // 1,100,000 entries in total. The expected message is the general cap of 4096, not the bound
    // of 3 for active missions, so the length has to be checked first.
    std::string millionIds = "0";
    for (int i = 1; i < 1'100'000; ++i) {
        millionIds += ",1";
    }
    // These have the right types and shapes but values out of bounds: 2147483647 fits an int yet
    // exceeds maxLevel. For the ids 3,3 the second one is named, as [1]. A key given twice must be
    // noticed while the text is parsed, because the finished object keeps one entry per key.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"gold": -1})", R"("gold" is -1, below 0)"},
        {R"({"gold": -2147483648})", R"("gold" is -2147483648, below 0)"},
        {R"({"ticket": -3})", R"("ticket" is -3, below 0)"},
        {R"({"lastActiveAge": 2})", R"("lastActiveAge" is 2, above 1)"},
        {R"({"lastActiveMine": -1})", R"("lastActiveMine" is -1, below 0)"},
        {R"({"tutorialStep": 10})", R"("tutorialStep" is 10, above 9)"},
        {R"({"equippedClothes": [0, 9, -1]})", R"("equippedClothes"[1] is 9, above 4)"},
        {R"({"chestQuantities": [1, -4]})", R"("chestQuantities"[1] is -4, below 0)"},
        {R"({"mines": [)" + mine("2147483647", zero, "") + "]}",
         R"("mines"[0].clickLevel is 2147483647, above 100000)"},
        {R"({"mines": [)" + mine("-1", zero, "") + "]}", R"("mines"[0].clickLevel is -1, below 0)"},
        {R"({"mines": [)" + mine("1", R"({"value":-2.5,"exponent":4})", "") + "]}",
         R"("mines"[0].product.value is -2.500000, not a finite non-negative number)"},
        {R"({"mines": [)" + mine("1", R"({"value":"Infinity","exponent":4})", "") + "]}",
         R"("mines"[0].product.value is inf)"},
        {R"({"mines": [)" + mine("1", zero, "3,3") + "]}",
         R"("mines"[0].mission.missionIds[1] is attached twice)"},
        {R"({"mines": [)" + sevenMines + "]}", R"("mines" holds 7 entries; the content has 6)"},
        {R"({"mineMultipliers": ["NaN"]})", R"("mineMultipliers"[0] is nan)"},
        {R"({"offersActiveTime": ["Infinity"]})", R"("offersActiveTime"[0] is not a finite)"},
        {R"({"activeMissions": [)" + millionIds + "]}", "a list of more than 4096 entries"},
        {R"({"gold": 1, "gold": 2})", R"("gold" is given twice in one object)"},
        {R"({"ages": [{"size": 0, "size": 0, "levels": [], "products": [], "missions": []}]})",
         R"("size" is given twice in one object)"},
    };
    for (const auto& [text, expected] : cases) {
        // Computed once per case and printed with just the first 200 characters of the input,
        // since one of the texts is over two million characters long.
        const std::string refusal = Refusal(text);
        EXPECT_NE(refusal.find(expected), std::string::npos)
            << text.substr(0, 200) << "\n  gave: " << refusal;
    }
}
