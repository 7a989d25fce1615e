/*
 * Holds SaveCodec to files that BinaryFormatter wrote, where a .save file has a .json file beside
 * it with the type and value expected. The parameterised tests decode each fixture and send it
 * through our writer and back. Other tests edit a fixture's bytes in memory and check the offset
 * and reason of the error, or build records that contradict themselves and check how they come
 * back. The edits find their place by searching for a record's type byte and object id, so they
 * depend on the ids in the fixtures.
 */
#include "SaveCodecCanonical.h"
#include "engine/storage/nrbf/FormatError.h"
#include "game/save/RecordCheck.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

namespace {

using Bytes = std::vector<std::uint8_t>;
const std::filesystem::path kFixtures = std::filesystem::path(ERAFORGE_FIXTURES_DIR) / "nrbf";

// A file that can't be opened reads as empty bytes, which then fail in whichever check uses them.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Bytes Fixture(const std::string& name) {
    return ReadFile(kFixtures / (name + ".save"));
}

// A missing or malformed JSON file makes parse throw, which fails the test that asked for it.
nlohmann::json Expected(const std::string& name) {
    std::ifstream in(kFixtures / (name + ".json"));
    return nlohmann::json::parse(in);
}

// Lists the fixtures by what is in the folder, so a new pair of files joins the parameterised
// tests without a change here. The sorting is needed because a directory is walked in no fixed
// order.
std::vector<std::string> FixtureNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
        if (entry.path().extension() == ".save") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the index of the first match at or after from, which must not be past the end. Without a
// match it records a failure and returns bytes.size(), which is not a valid index.
std::size_t Find(const Bytes& bytes, const Bytes& pattern, std::size_t from = 0) {
    const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                                pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end()) << "pattern not in fixture";
    return static_cast<std::size_t>(at - bytes.begin());
}

// Leaves out the terminating zero, so that the pattern can match in the middle of the stream.
Bytes Text(const char* text) {
    return Bytes(text, text + std::strlen(text));
}

// Expects `decode` to throw a FormatError at `offset` whose reason contains `reason`.
template <class F> void ExpectFormatError(F decode, std::size_t offset, const std::string& reason) {
    // Only FormatError is caught; another exception leaves the helper and fails the test by
    // itself.
    try {
        decode();
        ADD_FAILURE() << "decoded without error; expected: " << reason;
    } catch (const nrbf::FormatError& e) {
        EXPECT_EQ(e.Offset(), offset) << e.what();
        EXPECT_NE(e.Reason().find(reason), std::string::npos) << e.what();
    }
}

// The parameter is the fixture's file name without its extension.
class FixtureTest : public testing::TestWithParam<std::string> {};

TEST_P(FixtureTest, DecodesToWhatBinaryFormatterWrote) {
    const nlohmann::json expected = Expected(GetParam());
    EXPECT_EQ(canonical::Decode(expected["type"], Fixture(GetParam())), expected);
}

// Compares values and not bytes, because our writer may lay out the same values differently, for
// instance when a list in the fixture had spare capacity.
TEST_P(FixtureTest, ReadsBackUnchangedAfterOurWriter) {
    const nlohmann::json expected = Expected(GetParam());
    const Bytes ours = canonical::Reencode(expected["type"], Fixture(GetParam()));
    EXPECT_EQ(canonical::Decode(expected["type"], ours), expected);
}

INSTANTIATE_TEST_SUITE_P(Nrbf, FixtureTest, testing::ValuesIn(FixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest doesn't accept a hyphen in a test name, so ages-struct
                             // runs as ages_struct.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(SaveCodecTest, FixturesCoverEveryKeyType) {
    std::set<std::string> types;
    for (const std::string& name : FixtureNames()) {
        types.insert(Expected(name)["type"].get<std::string>());
    }
    // Ten is the number of type names that canonical::WithType accepts; the set counts a type once
    // however many fixtures have it. A new saved type needs a fixture and a higher number here.
    EXPECT_EQ(types.size(), 10u);
}

// Where BinaryFormatter had the same shape to write (lists at their capacity, GeneralMath a
// class, our library name), our writer makes the very same bytes.
TEST(SaveCodecTest, WritesTheBytesBinaryFormatterWrites) {
    for (const char* name :
         {"gold", "lastActiveAge", "sound", "isTutorial", "lastOnlineTime", "activeMissions",
          "completedMissions", "boostsBought", "mineMultipliers", "offersActiveTime", "mines",
          "ages", "collections"}) {
        SCOPED_TRACE(name);
        const Bytes theirs = Fixture(name);
        EXPECT_EQ(canonical::Reencode(Expected(name)["type"], theirs), theirs);
    }
}

// The bytes are sound and only the requested type is wrong. The error must name the type that was
// found, so that a mixed-up file can be recognised from the message.
TEST(SaveCodecTest, RefusesAWrapperOfAnotherType) {
    const struct {
        const char* fixture;
        const char* decodeAs;
        const char* found;
    } cases[] = {
        {"gold", "bool", "CustomData`1[[System.Int32]]"},
        {"sound", "int", "CustomData`1[[System.Boolean]]"},
        {"lastOnlineTime", "int", "CustomData`1[[System.DateTime]]"},
        {"activeMissions", "list<bool>", "List`1[[System.Int32]]"},
        {"mineMultipliers", "list<float>", "List`1[[System.Double]]"},
        {"ages", "list<Mine>", "List`1[[Age]]"},
        {"mines", "int", "List`1[[Mine]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " as " + c.decodeAs);
        const Bytes bytes = Fixture(c.fixture);
        // The wrapper is the record after the header and the library.
        const std::size_t root = Find(bytes, {5, 1, 0, 0, 0});
        // Object id 1 is the root, and the error has to point at the start of that record, not at
        // a value inside it.
        ExpectFormatError([&] { canonical::Decode(c.decodeAs, bytes); }, root, c.found);
    }
}

TEST(SaveCodecTest, EveryTruncationIsAFormatError) {
    for (const char* name : {"lastOnlineTime", "mines", "ages-struct", "collections-capacity"}) {
        const Bytes whole = Fixture(name);
        const std::string type = Expected(name)["type"];
        // Runs from no bytes at all to one byte short of the whole, so the cut falls within every
        // record and also just before the last byte.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            const std::span<const std::uint8_t> part(whole.data(), size);
            try {
                canonical::Decode(type, part);
                ADD_FAILURE() << name << " cut to " << size << " bytes decoded";
            } catch (const nrbf::FormatError& e) {
                // An offset equal to size is right when reading ran out exactly at the cut; a
                // larger one would point outside the bytes given.
                EXPECT_LE(e.Offset(), size) << name << ": " << e.what();
            }
        }
    }
}

// One way to spoil a fixture. The expected offset counts in the bytes after the edit, since those
// are what gets decoded; an edit that adds or removes bytes must allow for that.
struct Patch {
    const char* name;
    const char* fixture;
    std::function<std::size_t(Bytes&)> apply; // changes the bytes, gives the expected offset
    const char* reason;
};

TEST(SaveCodecTest, GarbledFilesGiveTheOffsetAndTheReason) {
    const Patch patches[] = {
        {"not a stream", "gold",
         [](Bytes& b) {
             // The first byte is the type of the header record, so any other type there is refused
             // at offset 0.
             b[0] = 1;
             return std::size_t{0};
         },
         "no header record"},
        {"another format version", "gold",
         [](Bytes& b) {
             // The header's type byte and two four-byte ids fill offsets 0 to 8, so byte 9 is the
             // low byte of the major version.
             b[9] = 2;
             return std::size_t{9};
         },
         "format version 2.0"},
        {"Boolean byte 2", "sound",
         [](Bytes& b) {
             // The last byte is the record that ends the message, which leaves the Boolean at the
             // last place but one.
             b[b.size() - 2] = 2;
             return b.size() - 2;
         },
         "neither 0 nor 1"},
        {"bytes after the end", "gold",
         [](Bytes& b) {
             b.push_back(0);
             // Evaluated after the push, so this is the index of the added byte itself.
             return b.size() - 1;
         },
         "after the end of the message"},
        {"unknown record", "gold",
         [](Bytes& b) {
             b.back() = 42;
             return b.size() - 1;
         },
         "record type 42"},
        {"misspelt member", "mines",
         [](Bytes& b) {
             const std::size_t at = Find(b, Text("SaveData"));
             // Index 7 is the final letter, giving "SaveDate". The length stays the same, so the
             // stream still parses and the fault appears only when the wrapper's member is looked
             // up; that is why the wrapper's offset is expected.
             b[at + 7] = 'e';
             return Find(b, {5, 1, 0, 0, 0});
         },
         "no member \"SaveData\""},
        {"array longer than the file", "activeMissions",
         [](Bytes& b) {
             const std::size_t at = Find(b, {15, 4, 0, 0, 0}) + 5;
             // The length follows the type byte and the id as four little-endian bytes. Setting
             // the highest to 0x7f keeps it positive but makes it at least 2,130,706,432 elements,
             // which must be refused by comparison with the bytes left.
             b[at + 3] = 0x7f;
             return at;
         },
         "more than the stream could hold"},
        {"dangling reference", "mines",
         [](Bytes& b) {
             const std::size_t array = Find(b, {7, 4, 0, 0, 0});
             // The search starts at the array so that the same five bytes earlier in the file
             // can't be taken for its first element.
             const std::size_t ref = Find(b, {9, 5, 0, 0, 0}, array);
             b[ref + 1] = 99;
             // The expected offset is that of the array holding the reference, not of the
             // reference, whose id goes from 5 to 99.
             return array;
         },
         "object id 99, which the stream never defines"},
        {"date past the year 9999", "lastOnlineTime",
         [](Bytes& b) {
             // Covers the eight bytes of the date and spares the last byte, which ends the
             // message. With the kind bits set apart on the next line, the ticks are 2^62 - 1 =
             // 4,611,686,018,427,387,903, above the largest date of 3,155,378,975,999,999,999.
             std::fill(b.end() - 9, b.end() - 1, 0xff);
             b[b.size() - 2] = 0xbf; // kind Local, every tick bit set
             return Find(b, {5, 1, 0, 0, 0});
         },
         "past the year 9999"},
        {"string length beyond 31 bits", "gold",
         [](Bytes& b) {
             const std::size_t at = Find(b, {12, 2, 0, 0, 0}) + 5;
             // A string length is stored seven bits to a byte, with the top bit meaning that more
             // follow. Five bytes with every payload bit set make 35 bits. They replace the single
             // length byte erased below.
             const Bytes length{0xff, 0xff, 0xff, 0xff, 0x7f};
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
             b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), length.begin(), length.end());
             return at;
         },
         "longer than 31 bits"},
        {"string longer than the file", "gold",
         [](Bytes& b) {
             const std::size_t at = Find(b, {12, 2, 0, 0, 0}) + 5;
             b[at] = 0xff;
             // The two length bytes now give 127 + 7 * 128 = 1023. The error is expected at + 2,
             // where the text would begin, because the length itself can be read and only the text
             // is too long.
             b.insert(b.begin() + static_cast<std::ptrdiff_t>(at) + 1, 0x07);
             return at + 2;
         },
         "needs 1023 bytes"},
    };
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.name);
        // Each patch gets a fresh copy, so that edits don't pile up from one case to the next.
        Bytes bytes = Fixture(patch.fixture);
        const std::size_t offset = patch.apply(bytes);
        const std::string type = Expected(patch.fixture)["type"];
        ExpectFormatError([&] { canonical::Decode(type, bytes); }, offset, patch.reason);
    }
}

// Sizes that disagree follow the arrays, so the records' invariants hold for whatever a file
// says (the game indexes these arrays by the counts beside them), and nothing is dropped.
TEST(SaveCodecTest, RecordsWhoseSizesDisagreeAreReconciled) {
    // Only levels loses its last entry while the other arrays keep three, so the age must come
    // back with size 3 and levels {0, 7, 0}: the 7 stays in place and the lost entry is filled
    // with 0.
    Age shortLevels(3);
    shortLevels.levels.pop_back();
    shortLevels.levels[1] = 7;
    Age negative(2);
    // The arrays still hold two entries, so -1 must come back as 2.
    negative.size = -1;
    Mine countOff;
    // The count claims two missions but there is one id, so the count must drop to 1 rather than
    // an id be made up.
    countOff.mission.missionCount = 2;
    countOff.mission.missionIds = {5};
    Collection fewPieces(0);
    // Here it is the array that grows: the part size comes back as 4, and the two absent pieces
    // count as locked.
    fewPieces.isPartUnlocked = {true, true};

    const auto ages = SaveCodec::Decode<std::vector<Age>>(
        SaveCodec::Encode(std::vector<Age>{shortLevels, negative}));
    EXPECT_EQ(ages[0].size, 3);
    EXPECT_EQ(ages[0].levels, (std::vector<int>{0, 7, 0}));
    EXPECT_EQ(ages[1].size, 2);
    const auto mines =
        SaveCodec::Decode<std::vector<Mine>>(SaveCodec::Encode(std::vector<Mine>{countOff}));
    EXPECT_EQ(mines[0].mission.missionCount, 1);
    EXPECT_EQ(mines[0].mission.missionIds, std::vector<int>{5});
    const auto collections = SaveCodec::Decode<std::vector<Collection>>(
        SaveCodec::Encode(std::vector<Collection>{fewPieces}));
    EXPECT_EQ(collections[0].PartSize(), 4);
    EXPECT_EQ(collections[0].isPartUnlocked, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(RecordCheck::Problem(ages).empty());
}

TEST(SaveCodecTest, ARecordThatCannotBeReadFallsBackAloneAndIsNoted) {
    Bytes unknownClass = Fixture("mines");
    // The length byte before the name and the byte after it keep the search off longer names that
    // contain "Mine". Index 4 is the letter e, so the class becomes Mint.
    unknownClass[Find(unknownClass, Text("\x04Mine\x04")) + 4] = 't';
    SaveCodec::Repairs repairs;
    const auto mines = SaveCodec::Decode<std::vector<Mine>>(unknownClass, &repairs);
    ASSERT_EQ(mines.size(), 3u); // each mine shares the class Mint, so each is new
    // The fixture's second mine has click level 25, as the end of this test shows, so 1 means that
    // the old record was replaced by a new one.
    EXPECT_EQ(mines[1].clickLevel, 1);
    ASSERT_EQ(repairs.size(), 3u);
    EXPECT_NE(repairs[0].find("_items[0] is new: offset"), std::string::npos) << repairs[0];
    EXPECT_NE(repairs[0].find("class Mint where Mine belongs"), std::string::npos) << repairs[0];

    // A null record is a new one, and nothing is lost: no note.
    Bytes nullMine = Fixture("mines");
    const std::size_t array = Find(nullMine, {7, 4, 0, 0, 0});
    const std::size_t ref = Find(nullMine, {9, 5, 0, 0, 0}, array);
    // A reference takes five bytes and a null record one, so the four bytes of the id have to go.
    // Left in, they would be read as the next records.
    nullMine.erase(nullMine.begin() + static_cast<std::ptrdiff_t>(ref) + 1,
                   nullMine.begin() + static_cast<std::ptrdiff_t>(ref) + 5);
    nullMine[ref] = 10; // ObjectNull
    repairs.clear();
    const auto kept = SaveCodec::Decode<std::vector<Mine>>(nullMine, &repairs);
    EXPECT_TRUE(repairs.empty());
    EXPECT_EQ(kept[0].clickLevel, 1);
    // The mine after the null keeps its level, which shows that the shorter record did not shift
    // the entries behind it.
    EXPECT_EQ(kept[1].clickLevel, 25);
}

TEST(SaveCodecTest, DateTimeKeepsTicksAndKind) {
    // Covers the three kinds along with the two ends of the range: tick 0 and the last tick of the
    // year 9999.
    for (const DateTime time : {DateTime{638'500'000'000'000'000, DateTimeKind::Local},
                                DateTime{0, DateTimeKind::Unspecified},
                                DateTime{3'155'378'975'999'999'999, DateTimeKind::Utc}}) {
        EXPECT_EQ(SaveCodec::Decode<DateTime>(SaveCodec::Encode(time)), time);
    }
    // The ambiguous hour of a daylight-saving change has kind bits 11: still local.
    Bytes bytes = SaveCodec::Encode(DateTime{638'500'000'000'000'000, DateTimeKind::Local});
    // The kind sits in the top two bits of the date's highest byte, just before the byte that ends
    // the message. Local alone is 10, so setting 0x40 gives 11.
    bytes[bytes.size() - 2] |= 0x40;
    EXPECT_EQ(SaveCodec::Decode<DateTime>(bytes),
              (DateTime{638'500'000'000'000'000, DateTimeKind::Local}));
}

} // namespace
