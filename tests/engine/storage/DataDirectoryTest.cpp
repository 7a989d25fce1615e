/*
 * Runs DataDirectory against real temporary folders and checks what is on disk after writes,
 * failures and recovery. The main promise tested is that a save is either wholly replaced or left
 * as it was, for one file and for a group written together. Failures are real ones, made with a
 * file size limit, folders in the place of files, and a pipe. After them the tests look at the
 * folder's listing and the number of open descriptors, so leftover temporaries and unclosed files
 * show up. The recovery tests build by hand the state an interrupted write leaves, then call
 * Recover.
 */
#include "engine/storage/DataDirectory.h"

#include "engine/storage/StorageError.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Reads Linux's /proc. The listing itself holds one descriptor open and so counts it, but it does
// so in every call, which leaves comparisons of two counts correct.
std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted before they are compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

class DataDirectoryTest : public ::testing::Test {
  protected:
    // Only a path: the folder comes into being when a test constructs a DataDirectory on it. The
    // process id and test name keep runs and tests apart.
    fs::path folder = fs::temp_directory_path() /
                      ("eraforge-datadir-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void TearDown() override { fs::remove_all(folder); }
};

// Sets (or with nullopt unsets) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
        // The old value is copied at once, because the pointer from getenv may no longer be valid
        // after setenv. A variable that was not set stays nullopt, and the destructor then unsets
        // it again.
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(previous); }

  private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name;
    std::optional<std::string> previous;

    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
};

} // namespace

TEST(DataDirectoryResolve, OptionThenXdgThenHome) {
    struct Case {
        std::string option;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // An option is used as it stands, while the other two sources get the eraforge folder added.
    // An empty or relative XDG_DATA_HOME counts as not set and falls through to HOME.
    const Case cases[] = {
        {"/tmp/mine", "/xdg", "/tmp/mine"},
        {"", "/xdg", "/xdg/eraforge"},
        {"", std::nullopt, "/home/p/.local/share/eraforge"},
        {"", "", "/home/p/.local/share/eraforge"},
        {"", "relative/xdg", "/home/p/.local/share/eraforge"},
    };
    const ScopedEnv home("HOME", "/home/p");
    for (const Case& c : cases) {
        // Made anew for each row, so the variable is put back before the next row sets its own.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataDirectory::Resolve(c.option), fs::path(c.expected)) << c.xdg.value_or("-");
    }
}

TEST(DataDirectoryResolve, NoHomeAtAllIsAnError) {
    const ScopedEnv home("HOME", std::nullopt);
    const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_THROW(DataDirectory::Resolve(""), StorageError);
}

TEST_F(DataDirectoryTest, CreatesMissingFoldersAndRefusesAFile) {
    const DataDirectory dir(folder / "a" / "b");
    EXPECT_TRUE(fs::is_directory(folder / "a" / "b"));

    std::ofstream(folder / "plain") << "x";
    // The path exists but is a file, so no folder can be made there and the constructor must
    // throw.
    EXPECT_THROW(DataDirectory(folder / "plain"), StorageError);
}

TEST_F(DataDirectoryTest, WriteReplacesWholeFileAndLeavesNoTemporary) {
    DataDirectory dir(folder);
    EXPECT_FALSE(dir.Exists("gold.save"));
    dir.WriteAtomic("gold.save", Bytes("a much longer first value"));
    // Shorter than the first value on purpose: writing over the old bytes without cutting the file
    // would leave its tail behind.
    dir.WriteAtomic("gold.save", Bytes("short"));
    EXPECT_TRUE(dir.Exists("gold.save"));
    EXPECT_EQ(dir.ReadAll("gold.save"), Bytes("short"));
    // Empty content is a valid save and gives a file of length 0, not a missing one.
    dir.WriteAtomic("empty.save", {});
    EXPECT_TRUE(dir.ReadAll("empty.save").empty());
    EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"empty.save", "gold.save"}));
}

TEST_F(DataDirectoryTest, RemoveSaysWhetherThereWasAFile) {
    DataDirectory dir(folder);
    dir.WriteAtomic("ages.save", Bytes("x"));
    EXPECT_TRUE(dir.Remove("ages.save"));
    EXPECT_FALSE(dir.Exists("ages.save"));
    EXPECT_FALSE(dir.Remove("ages.save"));
}

TEST_F(DataDirectoryTest, MoveAsideKeepsOneOlderCorruptFile) {
    DataDirectory dir(folder);
    for (const char* text : {"first", "second", "third"}) {
        dir.WriteAtomic("mines.save", Bytes(text));
        // Each round moves the current .corrupt to .corrupt.1 before taking its place. After the
        // third, .corrupt holds "third", .corrupt.1 holds "second", and "first" is gone.
        EXPECT_EQ(dir.MoveAside("mines.save"), folder / "mines.save.corrupt");
    }
    EXPECT_FALSE(dir.Exists("mines.save"));
    EXPECT_EQ(dir.ReadAll("mines.save.corrupt"), Bytes("third"));
    EXPECT_EQ(dir.ReadAll("mines.save.corrupt.1"), Bytes("second"));
    // The last round moved the file away, so there is nothing left to set aside, which is an
    // error.
    EXPECT_THROW(dir.MoveAside("mines.save"), StorageError);
    EXPECT_EQ(FileNames(folder),
              (std::vector<std::string>{"mines.save.corrupt", "mines.save.corrupt.1"}));
}

// A file size limit fails a write the way a full disk does, even for root.
class FileSizeLimit {
  public:
    // By default SIGXFSZ ends the process. With it ignored, a write past the limit returns an
    // error, which the code under test can then report.
    explicit FileSizeLimit(rlim_t bytes) : oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &oldLimit);
        rlimit small = oldLimit;
        // Only the soft limit is lowered, since raising it back up to the hard limit needs no
        // special rights.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    }

  private:
    void (*oldHandler)(int);
    rlimit oldLimit{};
};

TEST_F(DataDirectoryTest, WriteThatRunsOutOfSpaceFailsAndKeepsOldFile) {
    DataDirectory dir(folder);
    dir.WriteAtomic("ages.save", Bytes("old value"));
    // The baseline is taken before the failure; an equal count afterwards shows that the failed
    // write closed its file.
    const std::size_t descriptors = OpenDescriptors();
    {
        // The limit lasts for this block only, so the checks after it run under normal conditions.
        const FileSizeLimit limit(16);
        EXPECT_THROW(dir.WriteAtomic("ages.save", std::vector<std::uint8_t>(4096, 7)),
                     StorageError);
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(dir.ReadAll("ages.save"), Bytes("old value"));
    // The half-written temporary must be gone as well, not just the old file kept.
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"ages.save"});
}

TEST_F(DataDirectoryTest, WriteAllReplacesNothingWhenOneFileFails) {
    DataDirectory dir(folder);
    dir.WriteAtomic("gold.save", Bytes("old gold"));
    dir.WriteAtomic("mines.save", Bytes("old mines"));
    // The first two fit under the 16-byte limit (8 and 10 bytes) and the third does not. The
    // failure thus comes when earlier files could already have been written, and none of them may
    // take effect.
    const std::vector<DataDirectory::File> files = {
        {"gold.save", Bytes("new gold")},
        {"ticket.save", Bytes("new ticket")},
        {"mines.save", std::vector<std::uint8_t>(4096)}};
    const std::size_t descriptors = OpenDescriptors();
    {
        const FileSizeLimit limit(16);
        EXPECT_THROW(dir.WriteAllAtomic(files), StorageError);
    }
    // A folder in the place of the target cannot be replaced by a file. gold.save comes first in
    // the list and must still keep its old content.
    fs::create_directories(folder / "ages.save");
    EXPECT_THROW(dir.WriteAllAtomic({{{"gold.save", Bytes("1")}, {"ages.save", Bytes("2")}}}),
                 StorageError);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    // ticket.save is absent because its write was never completed; ages.save is the folder made
    // above.
    EXPECT_EQ(FileNames(folder),
              (std::vector<std::string>{"ages.save", "gold.save", "mines.save"}));
    EXPECT_EQ(dir.ReadAll("gold.save"), Bytes("old gold"));
    EXPECT_EQ(dir.ReadAll("mines.save"), Bytes("old mines"));

    fs::remove(folder / "ages.save");
    // The same list goes through once the obstacles are gone, so the failed attempts left nothing
    // that blocks a later write.
    dir.WriteAllAtomic(files);
    EXPECT_EQ(dir.ReadAll("ticket.save"), Bytes("new ticket"));
    EXPECT_EQ(dir.ReadAll("mines.save").size(), 4096u);
}

TEST_F(DataDirectoryTest, FailedRenameAndUnreadableFilesThrowAndCloseEverything) {
    DataDirectory dir(folder);
    // The folder is not empty, so it can be neither replaced by a rename nor deleted like an empty
    // one. That makes both the write and Remove fail.
    fs::create_directories(folder / "gold.save" / "inside");
    const std::size_t descriptors = OpenDescriptors();

    EXPECT_THROW(dir.WriteAtomic("gold.save", Bytes("1")), StorageError);
    EXPECT_THROW(dir.ReadAll("gold.save"), StorageError);
    EXPECT_THROW(dir.ReadAll("missing.save"), StorageError);
    EXPECT_THROW(dir.Remove("gold.save"), StorageError);

    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"gold.save"});
}

TEST_F(DataDirectoryTest, ErrorsNameTheFile) {
    DataDirectory dir(folder);
    try {
        dir.ReadAll("missing.save");
        // Reached only if nothing was thrown. The catch is written out because the message has to
        // be inspected, not just the type.
        FAIL();
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.save"), std::string::npos) << e.what();
    }
}

TEST_F(DataDirectoryTest, FileLargerThanAnySaveIsNotRead) {
    DataDirectory dir(folder);
    // Exactly the limit is still read and one byte more is refused. The limit belongs to reading:
    // the larger write below is expected to succeed.
    dir.WriteAtomic("ages.save", std::vector<std::uint8_t>(DataDirectory::MaxFileSize));
    EXPECT_EQ(dir.ReadAll("ages.save").size(), DataDirectory::MaxFileSize);
    dir.WriteAtomic("ages.save", std::vector<std::uint8_t>(DataDirectory::MaxFileSize + 1));
    EXPECT_THROW(dir.ReadAll("ages.save"), StorageError);
}

TEST_F(DataDirectoryTest, OnlyRegularFilesAreRead) {
    DataDirectory dir(folder);
    ASSERT_EQ(::mkfifo((folder / "gold.save").c_str(), 0600), 0);
    // A folder is the second kind of non-file, and must be refused with the same message as the
    // pipe.
    fs::create_directories(folder / "ticket.save");
    for (const char* name : {"gold.save", "ticket.save"}) {
        try {
            dir.ReadAll(name); // a pipe with no writer would block here
            FAIL() << name;
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos)
                << e.what();
        }
    }
}

// What a write killed midway leaves: its temporary files, each named after its target.
TEST_F(DataDirectoryTest, RecoverRemovesTemporariesOfWritesThatNeverCompleted) {
    DataDirectory dir(folder);
    dir.WriteAtomic("gold.save", Bytes("gold"));
    // The shape is a dot, the target's name, another dot and six letters or digits. The target
    // need not exist: there is no mines.save here.
    for (const char* name : {".gold.save.a1B2c3", ".mines.save.zzzzzz", ".save.journal.Q1w2E3"}) {
        std::ofstream(folder / name) << "half";
    }
    // Not ours: a user's own dotfile, a name of another shape.
    for (const char* name : {".profile.abcdef", ".gold.save.abc", "notes.txt"}) {
        std::ofstream(folder / name) << "keep";
    }
    // .profile.abcdef has the six-character ending but names neither a save nor the journal;
    // .gold.save.abc has an ending of only three. Both must survive.
    const auto recovery = dir.Recover();
    EXPECT_EQ(recovery.temporariesRemoved, 3);
    // With no journal in the folder there is no group write to finish.
    EXPECT_EQ(recovery.finished, 0);
    EXPECT_EQ(FileNames(folder), (std::vector<std::string>{".gold.save.abc", ".profile.abcdef",
                                                           "gold.save", "notes.txt"}));
}

// A crash after the journal was committed: some renames done, some not. Recover finishes them.
TEST_F(DataDirectoryTest, RecoverFinishesAnInterruptedJournaledWrite) {
    DataDirectory dir(folder);
    dir.WriteAtomic("gold.save", Bytes("old gold"));
    dir.WriteAtomic("mines.save", Bytes("old mines"));
    dir.WriteAtomic("ages.save", Bytes("old ages"));
    // Still under its temporary name, so this rename is the one left to do.
    std::ofstream(folder / ".mines.save.AAAAAA") << "new mines";
    dir.WriteAtomic("ticket.save", Bytes("new ticket")); // renamed before the crash
    // One step to a line, its fields split by tabs. The temporary of ticket.save is deliberately
    // missing, which is how a rename that was already done looks.
    dir.WriteAtomic(DataDirectory::JournalName, Bytes("rename\t.ticket.save.BBBBBB\tticket.save\n"
                                                      "rename\t.mines.save.AAAAAA\tmines.save\n"
                                                      "remove\tages.save\n"));
    const auto recovery = dir.Recover();
    // Counts the journal's three steps, including the rename done before the crash.
    EXPECT_EQ(recovery.finished, 3);
    // The journal itself is gone too, so a second Recover would not find it again.
    EXPECT_EQ(FileNames(folder),
              (std::vector<std::string>{"gold.save", "mines.save", "ticket.save"}));
    EXPECT_EQ(dir.ReadAll("mines.save"), Bytes("new mines"));
    EXPECT_EQ(dir.ReadAll("ticket.save"), Bytes("new ticket"));
    // The journal does not mention this file, so it keeps its old content.
    EXPECT_EQ(dir.ReadAll("gold.save"), Bytes("old gold"));
}

TEST_F(DataDirectoryTest, JournalThatReachesOutsideTheFolderIsKeptAsideNotFollowed) {
    // A sibling of the test folder, which TearDown does not clear, so the test removes it itself
    // at the end.
    const fs::path outside = folder.string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "victim") << "keep";
    DataDirectory dir(folder);
    std::ofstream(folder / ".gold.save.AAAAAA") << "new";
    // The first step is valid and only the second leads out of the folder. The journal is refused
    // as a whole, so even the valid rename must not happen.
    dir.WriteAtomic(DataDirectory::JournalName, Bytes("rename\t.gold.save.AAAAAA\tgold.save\n"
                                                      "remove\t../" +
                                                      outside.filename().string() + "/victim\n"));
    const auto recovery = dir.Recover();
    EXPECT_EQ(recovery.keptAside, "save.journal.corrupt");
    EXPECT_TRUE(fs::exists(outside / "victim"));
    EXPECT_FALSE(dir.Exists("gold.save"));
    fs::remove_all(outside);
}

TEST_F(DataDirectoryTest, WriteAllRemovesWhatItIsToldAndLeavesNoJournal) {
    DataDirectory dir(folder);
    dir.WriteAtomic("gold.save", Bytes("old"));
    dir.WriteAtomic("ticket.save", Bytes("old"));
    // The second name has no file. Removing it is no error, since the wanted state is already
    // there.
    const std::vector<std::string> removals = {"ticket.save", "missing.save"};
    dir.WriteAllAtomic(std::vector<DataDirectory::File>{{"gold.save", Bytes("new")}}, removals);
    // Only the written file is left: the journal and the temporaries are cleared away once the
    // group is complete.
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"gold.save"});
    EXPECT_EQ(dir.ReadAll("gold.save"), Bytes("new"));
}
