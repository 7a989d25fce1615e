/*
 * Plays a short scripted game, exports its save, imports that text into a second folder and
 * compares the exports of both.
 */
#include "Program.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// What the game itself saves, in play, always imports back: the import's limits refuse only
// what no play makes.
TEST(ExportImportTest, APlayedGameExportsAndImportsBackUnchanged) {
    const fs::path folder =
        fs::temp_directory_path() / ("eraforge-roundtrip-" + std::to_string(::getpid()));
    const program::ScriptFile play{"wait 8\ntap TakeOffline\ntap mineContainer/0/Click\nwait 2\n"
                                   "background\nforeground\nwait 1\nquit\n"};
    ASSERT_EQ(program::Run({"--data-dir", (folder / "played").string(), "--headless", "--script",
                            play.Path()})
                  .code,
              0);
    const program::Result exported =
        program::Run({"save", "export", "--data-dir", (folder / "played").string()});
    ASSERT_EQ(exported.code, 0) << exported.err;
    // The import gets the exported text on standard input and writes to a folder the game never
    // played in, so whatever the copy holds came through that text.
    const program::Result imported =
        program::Run({"save", "import", "--data-dir", (folder / "copy").string()},
                     {.input = exported.out, .environment = {}});
    EXPECT_EQ(imported.code, 0) << imported.err;
    const program::Result again =
        program::Run({"save", "export", "--data-dir", (folder / "copy").string()});
    // Compares the raw text, so a change in key order or number format fails as well.
    EXPECT_EQ(again.out, exported.out);
    fs::remove_all(folder);
}
