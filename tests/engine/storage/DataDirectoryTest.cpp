#include "engine/storage/DataDirectory.h"

#include "engine/storage/StorageError.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class DataDirectoryTest : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() /
                      ("eraforge-datadir-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void TearDown() override { fs::remove_all(folder); }
};

// Sets (or with nullopt unsets) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(previous); }

  private:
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
    const Case cases[] = {
        {"/tmp/mine", "/xdg", "/tmp/mine"},
        {"", "/xdg", "/xdg/eraforge"},
        {"", std::nullopt, "/home/p/.local/share/eraforge"},
        {"", "", "/home/p/.local/share/eraforge"},
        {"", "relative/xdg", "/home/p/.local/share/eraforge"},
    };
    const ScopedEnv home("HOME", "/home/p");
    for (const Case& c : cases) {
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
    EXPECT_THROW(DataDirectory(folder / "plain"), StorageError);
}

TEST_F(DataDirectoryTest, WriteReplacesWholeFileAndLeavesNoTemporary) {
    DataDirectory dir(folder);
    EXPECT_FALSE(dir.Exists("gold.save"));
    dir.WriteAtomic("gold.save", Bytes("a much longer first value"));
    dir.WriteAtomic("gold.save", Bytes("short"));
    EXPECT_TRUE(dir.Exists("gold.save"));
    EXPECT_EQ(dir.ReadAll("gold.save"), Bytes("short"));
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
        EXPECT_EQ(dir.MoveAside("mines.save"), folder / "mines.save.corrupt");
    }
    EXPECT_FALSE(dir.Exists("mines.save"));
    EXPECT_EQ(dir.ReadAll("mines.save.corrupt"), Bytes("third"));
    EXPECT_EQ(dir.ReadAll("mines.save.corrupt.1"), Bytes("second"));
    EXPECT_THROW(dir.MoveAside("mines.save"), StorageError);
    EXPECT_EQ(FileNames(folder),
              (std::vector<std::string>{"mines.save.corrupt", "mines.save.corrupt.1"}));
}

// A file size limit fails a write the way a full disk does, even for root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &oldLimit);
        rlimit small = oldLimit;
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
    const std::size_t descriptors = OpenDescriptors();
    {
        const FileSizeLimit limit(16);
        EXPECT_THROW(dir.WriteAtomic("ages.save", std::vector<std::uint8_t>(4096, 7)),
                     StorageError);
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(dir.ReadAll("ages.save"), Bytes("old value"));
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"ages.save"});
}

TEST_F(DataDirectoryTest, WriteAllReplacesNothingWhenOneFileFails) {
    DataDirectory dir(folder);
    dir.WriteAtomic("gold.save", Bytes("old gold"));
    dir.WriteAtomic("mines.save", Bytes("old mines"));
    const std::vector<DataDirectory::File> files = {
        {"gold.save", Bytes("new gold")},
        {"ticket.save", Bytes("new ticket")},
        {"mines.save", std::vector<std::uint8_t>(4096)}};
    const std::size_t descriptors = OpenDescriptors();
    {
        const FileSizeLimit limit(16);
        EXPECT_THROW(dir.WriteAllAtomic(files), StorageError);
    }
    fs::create_directories(folder / "ages.save");
    EXPECT_THROW(dir.WriteAllAtomic({{{"gold.save", Bytes("1")}, {"ages.save", Bytes("2")}}}),
                 StorageError);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(FileNames(folder),
              (std::vector<std::string>{"ages.save", "gold.save", "mines.save"}));
    EXPECT_EQ(dir.ReadAll("gold.save"), Bytes("old gold"));
    EXPECT_EQ(dir.ReadAll("mines.save"), Bytes("old mines"));

    fs::remove(folder / "ages.save");
    dir.WriteAllAtomic(files);
    EXPECT_EQ(dir.ReadAll("ticket.save"), Bytes("new ticket"));
    EXPECT_EQ(dir.ReadAll("mines.save").size(), 4096u);
}

TEST_F(DataDirectoryTest, FailedRenameAndUnreadableFilesThrowAndCloseEverything) {
    DataDirectory dir(folder);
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
        FAIL();
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.save"), std::string::npos) << e.what();
    }
}

TEST_F(DataDirectoryTest, FileLargerThanAnySaveIsNotRead) {
    DataDirectory dir(folder);
    dir.WriteAtomic("ages.save", std::vector<std::uint8_t>(DataDirectory::MaxFileSize));
    EXPECT_EQ(dir.ReadAll("ages.save").size(), DataDirectory::MaxFileSize);
    dir.WriteAtomic("ages.save", std::vector<std::uint8_t>(DataDirectory::MaxFileSize + 1));
    EXPECT_THROW(dir.ReadAll("ages.save"), StorageError);
}
