/*
 * Runs save export and import against real folders on disk, with string streams standing in for
 * the console. Each test works under one temporary folder, where named subfolders act as separate
 * saves. The helpers run a command on such a subfolder and hand back its exit code and text, and
 * the tests compare these with the files left behind. Files are prepared through DataDirectory and
 * SaveCodec, so the commands meet data in the game's own format.
 */
#include "app/SaveCommands.h"

#include "engine/storage/DataDirectory.h"
#include "game/save/SaveCodec.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class SaveCommandsTest : public ::testing::Test {
  protected:
    // The process id and the test's name keep tests running side by side out of each other's
    // files. Only the path is built here; nothing is made on disk.
    fs::path folder = fs::temp_directory_path() /
                      ("eraforge-savecmd-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());

    // remove_all takes a path that does not exist without an error, so a test that made no folder
    // ends cleanly too.
    void TearDown() override { fs::remove_all(folder); }

    Options In(const std::string& name) {
        Options options;
        options.dataDir = (folder / name).string();
        return options;
    }

    struct Run {
        int code;
        std::string out, err;
    };

    Run Export(const std::string& name) {
        std::ostringstream out, err;
        const int code = RunSaveExport(In(name), out, err);
        return {code, out.str(), err.str()};
    }

    // Import is given no output stream, so `out` stays empty in its result.
    Run Import(const std::string& name, const std::string& json) {
        std::istringstream in(json);
        std::ostringstream err;
        const int code = RunSaveImport(In(name), in, err);
        return {code, "", err.str()};
    }

    // Counts entries of any kind, directories included, without going into them. A missing folder
    // gives 0, the same as an empty one.
    std::size_t FileCount(const std::string& name) {
        return fs::exists(folder / name) ? static_cast<std::size_t>(std::distance(
                                               fs::directory_iterator(folder / name), {}))
                                         : 0;
    }
};

} // namespace

// Comparing the two exports with each other checks the round trip without fixing the JSON layout
// here. The three values differ in shape: a number, a list of ages and a list of numbers.
TEST_F(SaveCommandsTest, ExportThenImportElsewhereThenExportIsIdentical) {
    DataDirectory source(folder / "source");
    source.WriteAtomic("gold.save", SaveCodec::Encode(41));
    source.WriteAtomic("ages.save", SaveCodec::Encode(std::vector<Age>{Age(2)}));
    source.WriteAtomic("chestQuantities.save", SaveCodec::Encode(std::vector<int>{12, 7}));

    const Run first = Export("source");
    // Stops here on failure, since the import below feeds on this output.
    ASSERT_EQ(first.code, 0) << first.err;
    const Run imported = Import("copy", first.out);
    ASSERT_EQ(imported.code, 0) << imported.err;
    // Three values exported, three files made: import adds none for values the JSON does not name.
    EXPECT_EQ(FileCount("copy"), 3u);
    const Run second = Export("copy");
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(second.out, first.out);
}

// A mistyped folder is said to be missing, not shown as an empty save, and is not made.
TEST_F(SaveCommandsTest, ExportOfNoFolderSaysSoAndMakesNoFolder) {
    fs::create_directories(folder);
    std::ofstream(folder / "afile") << "x";
    // The second path leads through a regular file, where no folder can exist.
    for (const char* name : {"nothing", "afile/sub"}) {
        SCOPED_TRACE(name);
        const Run run = Export(name);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("no such save folder"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "nothing"));
    }
}

TEST_F(SaveCommandsTest, ExportOfAnUnreadableFileFailsAndPrintsNothing) {
    DataDirectory data(folder / "bad");
    data.WriteAtomic("gold.save", SaveCodec::Encode(1));
    // The readable gold.save beside this one shows that a single bad file fails the whole export
    // instead of being left out.
    data.WriteAtomic("mines.save", std::vector<std::uint8_t>(20, 0xff));
    const Run run = Export("bad");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("mines.save"), std::string::npos) << run.err;
    // The failed export leaves both files in place, the unreadable one included.
    EXPECT_EQ(FileCount("bad"), 2u);
}

TEST_F(SaveCommandsTest, RefusedImportWritesNothing) {
    // Each row pairs an input with a part of the message it must give. Where a valid gold comes
    // first, the row also shows that values accepted before the bad one are not written.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"gold\": 5,", "bad JSON"},
        {"", "bad JSON"},
        {R"({"gold": 5, "ticket": "many"})", R"("ticket")"},
        {R"({"gold": 5, "gems": 1})", R"("gems")"},
        // Held to the game's own content.
        {R"({"gold": 5, "gold": 6})", R"("gold" is given twice)"},
        {R"({"gold": 5, "lastActiveAge": 99})", R"("lastActiveAge" is 99, above)"},
        {R"({"mines": [{"clickLevel": 2147483647, "autoLevel": 0, "product": {"value": 0,)"
         R"( "exponent": 0}, "mission": {"missionCount": 0, "missionIds": [],)"
         R"( "missionProduct": {"value": 0, "exponent": 0}}}]})",
         // The top less the most a press of MAX buys.
         R"("mines"[0].clickLevel is 2147483647, above 2147473647)"},
    };
    for (const auto& [json, expected] : cases) {
        const Run run = Import("target", json);
        EXPECT_EQ(run.code, 1) << json;
        EXPECT_NE(run.err.find(expected), std::string::npos) << json << "\n" << run.err;
        // All rows share one target, so a file left by one of them would also fail the rows after
        // it.
        EXPECT_EQ(FileCount("target"), 0u) << json;
    }
}

TEST_F(SaveCommandsTest, ImportThatCannotWriteOneFileWritesNone) {
    DataDirectory target(folder / "target");
    target.WriteAtomic("gold.save", SaveCodec::Encode(3));
    // A directory standing at the file's path makes that one write fail whatever the user's
    // permissions, as a file cannot replace a directory.
    std::filesystem::create_directories(folder / "target" / "ticket.save");
    const Run run = Import("target", R"({"gold": 900, "ticket": 4, "prestige": 2})");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("ticket.save"), std::string::npos) << run.err;
    EXPECT_EQ(SaveCodec::Decode<int>(target.ReadAll("gold.save")), 3);
    // The two entries are gold.save and the ticket.save directory. A prestige.save or a leftover
    // temporary file would make three.
    EXPECT_EQ(FileCount("target"), 2u);
}
