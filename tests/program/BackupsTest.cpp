/*
 * Runs the real program as a separate process to check its backups of the data folder. Headless
 * starts make the copies, and the save subcommands set the gold, list the copies, restore one and
 * export the result for comparison.
 */
#include "Program.h"

#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;

// Each start keeps the folder as it found it; the last five are listed with their gold, and
// one can be put back whole.
TEST(BackupsTest, EachStartKeepsACopyAndOneCanBePutBack) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("eraforge-backups-" + std::to_string(::getpid()));
    const std::string data = (folder / "data").string();
    // The script quits by itself, so play() returns once the start is over.
    const program::ScriptFile start{"wait 8\nquit\n"};
    const auto play = [&] {
        return program::Run({"--data-dir", data, "--headless", "--script", start.Path()}).code;
    };
    const auto gold = [&](int amount) {
        program::Run({"save", "import", "--data-dir", data},
                     {.input = "{\"gold\": " + std::to_string(amount) + "}", .environment = {}});
    };
    ASSERT_EQ(play(), 0); // a first start has nothing to keep
    // Each start copies what it finds, so pass 1 keeps 100 and pass 6 keeps 600. That makes six
    // copies, and the oldest, 100, is dropped.
    for (int amount = 1; amount <= 6; ++amount) {
        gold(amount * 100);
        ASSERT_EQ(play(), 0);
    }
    const program::Result listed = program::Run({"save", "backups", "--data-dir", data});
    EXPECT_EQ(listed.code, 0) << listed.err;
    const std::regex line(R"(\d  \d{4}-\d\d-\d\d \d\d:\d\d:\d\d  gold (\d+)\n)");
    std::vector<std::string> golds;
    for (auto it = std::sregex_iterator(listed.out.begin(), listed.out.end(), line);
         it != std::sregex_iterator(); ++it) {
        golds.push_back((*it)[1]);
    }
    EXPECT_EQ(golds, (std::vector<std::string>{"600", "500", "400", "300", "200"})) << listed.out;

    fs::remove(fs::path(data) / "ticket.save"); // the restore puts back what the copy had
    // Copies are numbered from the newest: 1 is 600, 2 is 500 and 3 is 400.
    const program::Result restored = program::Run({"save", "restore", "3", "--data-dir", data});
    EXPECT_EQ(restored.code, 0) << restored.err;
    const program::Result exported = program::Run({"save", "export", "--data-dir", data});
    EXPECT_NE(exported.out.find("\"gold\": 400"), std::string::npos);
    EXPECT_NE(exported.out.find("\"ticket\""), std::string::npos);

    // A number beyond the list fails with exit code 1 and names how many copies there are, still
    // five after the restore.
    const program::Result missing = program::Run({"save", "restore", "9", "--data-dir", data});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("there is no backup 9 (there are 5)"), std::string::npos)
        << missing.err;
    fs::remove_all(folder);
}
