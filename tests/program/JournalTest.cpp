#include "Program.h"
#include "engine/storage/DataDirectory.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// What a write of several files killed midway leaves, and journals that are not ours.
class JournalTest : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() /
                      ("eraforge-journal-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = folder / "data";
    fs::path journal = data / "save.journal";

    void SetUp() override {
        ASSERT_EQ(Import(data, "{\"gold\": 500, \"ticket\": 2}").code, 0);
        // A whole staged file of ticket 9, as an import killed before its renames leaves it.
        ASSERT_EQ(Import(folder / "other", "{\"ticket\": 9}").code, 0);
        fs::copy_file(folder / "other" / "ticket.save", data / ".ticket.save.AAAAAA");
    }
    void TearDown() override { fs::remove_all(folder); }

    static program::Result Import(const fs::path& where, const std::string& json) {
        return program::Run({"save", "import", "--data-dir", where.string()},
                            {.input = json, .environment = {}});
    }
    program::Result Export() {
        return program::Run({"save", "export", "--data-dir", data.string()});
    }
    void Write(const std::string& text) { std::ofstream(journal, std::ios::binary) << text; }
};

} // namespace

// A journal that cannot be followed whole is followed in no step: the start, an import and a
// restore go on with the folder as it was, and say where the journal went.
TEST_F(JournalTest, AJournalThatCannotBeFollowedIsKeptAsideAndTheFolderUsedAsItWas) {
    const std::string rename = "rename\t.ticket.save.AAAAAA\tticket.save\n";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(journal / "inside"); }, "not a regular file"},
        {"a fifo", [&] { ::mkfifo(journal.c_str(), 0600); }, "not a regular file"},
        {"too large", [&] { Write(rename + std::string(DataDirectory::MaxFileSize, '\n')); },
         "larger than"},
        {"naming backups", [&] { Write(rename + "remove\tbackups\n"); },
         "not a save of this folder"},
        {"outside the folder", [&] { Write(rename + "remove\t../other/ticket.save\n"); },
         "not a save of this folder"},
        {"removals only", [&] { Write("remove\tgold.save\n"); }, "only removes saves"},
        {"cut off", [&] { Write(rename + "rename\t.gold.save.BBBBBB\tgo"); }, "is cut off"},
        {"a staged file missing",
         [&] { Write(rename + "rename\t.mines.save.BBBBBB\tmines.save\n"); },
         "the staged file is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data / "save.journal.corrupt");
        c.make();
        const program::Result imported = Import(data, "{\"prestige\": 1}");
        EXPECT_EQ(imported.code, 0) << imported.err;
        EXPECT_NE(imported.err.find(c.reason), std::string::npos) << imported.err;
        EXPECT_NE(imported.err.find("kept aside as save.journal.corrupt"), std::string::npos);
        const std::string save = Export().out;
        EXPECT_NE(save.find("\"gold\": 500"), std::string::npos) << save;
        EXPECT_NE(save.find("\"ticket\": 2"), std::string::npos) << save;
        EXPECT_NE(save.find("\"prestige\": 1"), std::string::npos) << save;
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_TRUE(fs::exists(folder / "other" / "ticket.save"));
        fs::copy_file(folder / "other" / "ticket.save", data / ".ticket.save.AAAAAA",
                      fs::copy_options::overwrite_existing);
    }
    // The game itself starts on such a folder and tells of it.
    Write("remove\tgold.save\n");
    const program::ScriptFile start{"wait 8\nquit\n"};
    const program::Result started =
        program::Run({"--data-dir", data.string(), "--headless", "--script", start.Path()});
    EXPECT_NE(started.err.find("its journal is kept aside"), std::string::npos) << started.err;
    EXPECT_NE(Export().out.find("\"gold\": 500"), std::string::npos);
}

// An export shows what the next start would load: a pending journal is finished first.
TEST_F(JournalTest, ExportFinishesAnInterruptedWriteFirst) {
    Write("rename\t.ticket.save.AAAAAA\tticket.save\n");
    const program::Result exported = Export();
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_NE(exported.out.find("\"ticket\": 9"), std::string::npos) << exported.out;
    EXPECT_NE(exported.err.find("finished an interrupted save"), std::string::npos);
    EXPECT_FALSE(fs::exists(journal));
}
