/*
 * Checks how the exit code and the error text report trouble at the start: a data folder that
 * cannot be created, a save file that does not read, a script that cannot run. Each test gets a
 * folder of its own, runs the binary headless and looks at the Result. Code 2 marks a refused run,
 * 1 a run that had to set a file aside, 0 a normal one.
 */
#include "Program.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class DataFolderTest : public ::testing::Test {
  protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folder.
    fs::path folder = fs::temp_directory_path() /
                      ("eraforge-folder-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    program::ScriptFile script{"wait 8\nquit\n"};

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

} // namespace

TEST_F(DataFolderTest, AFolderThatCannotBeUsedStopsTheStartNamingItAndTheReason) {
    std::ofstream(folder / "a-file") << "x";
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> environment;
        std::string message;
    };
    const std::string file = (folder / "a-file").string();
    // The first two put a regular file where a folder is needed, once as the target and once as
    // its parent. The third removes both variables; the last removes only XDG_DATA_HOME, so the
    // path is built from HOME.
    const Case cases[] = {
        {{"--data-dir", file}, {}, file + ": cannot create the data folder: Not a directory"},
        {{"--data-dir", file + "/save"},
         {},
         file + "/save: cannot create the data folder: Not a directory"},
        {{}, {"HOME", "XDG_DATA_HOME"}, "no data folder: neither XDG_DATA_HOME nor HOME is set"},
        {{}, {"HOME=" + file, "XDG_DATA_HOME"}, file + "/.local/share/eraforge: cannot create"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--script", script.Path()});
        const program::Result run = program::Run(args, {.input = {}, .environment = c.environment});
        // An abort would leave code at -1 and set signal instead.
        EXPECT_EQ(run.code, 2) << run.err; // not an abort
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(DataFolderTest, AHeadlessRunThatKeptAFileAsideSaysSoAndFails) {
    std::ofstream(folder / "gold.save") << "not a save";
    const program::Result run =
        program::Run({"--data-dir", folder.string(), "--headless", "--script", script.Path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Could not load gold.save"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(folder / "gold.save.corrupt"));

    // The next run starts from what was written in its place.
    const program::Result again =
        program::Run({"--data-dir", folder.string(), "--headless", "--script", script.Path()});
    EXPECT_EQ(again.code, 0) << again.err;
}

TEST_F(DataFolderTest, AScriptThatCannotRunIsRefusedBeforeAnyFrame) {
    const program::ScriptFile tooLong{"wait 8\nwait 1e30\nquit\n"};
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {folder.string(), folder.string() + ": cannot open the script: not a file"},
        {tooLong.Path(), ":2: 'wait 1e30' is too long to run"},
    };
    for (const auto& c : cases) {
        const program::Result run =
            program::Run({"--data-dir", folder.string(), "--headless", "--script", c.script});
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}
