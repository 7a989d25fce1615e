#include "Program.h"

#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;

namespace {

class BackupsTest : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() /
                      ("eraforge-backups-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = folder / "data";
    fs::path backups = data / "backups";

    void TearDown() override { fs::remove_all(folder); }

    int Play(const std::string& clock = "") {
        const program::ScriptFile start{(clock.empty() ? "" : "set-clock " + clock + "\n") +
                                        "wait 8\nquit\n"};
        return program::Run({"--data-dir", data.string(), "--headless", "--script", start.Path()})
            .code;
    }
    program::Result Import(const std::string& json) {
        return program::Run({"save", "import", "--data-dir", data.string()},
                            {.input = json, .environment = {}});
    }
    program::Result Restore(int number) {
        return program::Run(
            {"save", "restore", std::to_string(number), "--data-dir", data.string()});
    }
    std::string Exported() {
        return program::Run({"save", "export", "--data-dir", data.string()}).out;
    }

    // Number and gold of each listed backup, newest first.
    std::vector<std::pair<int, std::string>> Listed() {
        const program::Result listed =
            program::Run({"save", "backups", "--data-dir", data.string()});
        EXPECT_EQ(listed.code, 0) << listed.err;
        const std::regex line(R"((\d+)  \d{4}-\d\d-\d\d \d\d:\d\d:\d\d  gold (-|\d+)\n)");
        std::vector<std::pair<int, std::string>> found;
        for (auto it = std::sregex_iterator(listed.out.begin(), listed.out.end(), line);
             it != std::sregex_iterator(); ++it) {
            found.emplace_back(std::stoi((*it)[1]), (*it)[2]);
        }
        return found;
    }

    // Six starts, each after an import of 100 gold more: backups 1 to 6, gold 100 to 600.
    void SixStarts() {
        ASSERT_EQ(Play(), 0); // a first start has nothing to keep
        for (int amount = 1; amount <= 6; ++amount) {
            ASSERT_EQ(Import("{\"gold\": " + std::to_string(amount * 100) + "}").code, 0);
            ASSERT_EQ(Play(), 0);
        }
    }

    static void Damage(const fs::path& file) { std::ofstream(file, std::ios::binary) << "junk"; }
};

using Listing = std::vector<std::pair<int, std::string>>;

} // namespace

// Each start keeps the folder as it found it under a sequence number; the last five are
// listed with their gold, and one is put back whole, once the folder as it was is kept too.
TEST_F(BackupsTest, EachStartKeepsACopyAndOneCanBePutBack) {
    SixStarts();
    EXPECT_EQ(Listed(), (Listing{{6, "600"}, {5, "500"}, {4, "400"}, {3, "300"}, {2, "200"}}));

    fs::remove(data / "ticket.save"); // the restore puts back what the copy had
    const program::Result restored = Restore(4);
    EXPECT_EQ(restored.code, 0) << restored.err;
    EXPECT_NE(restored.err.find("the saves it replaced are backup 7"), std::string::npos)
        << restored.err;
    const std::string exported = Exported();
    EXPECT_NE(exported.find("\"gold\": 400"), std::string::npos);
    EXPECT_NE(exported.find("\"ticket\""), std::string::npos);
    // The restored copy stays, beside the newest five.
    EXPECT_EQ(Listed(), (Listing{{7, "600"}, {6, "600"}, {5, "500"}, {4, "400"}, {3, "300"}}));

    const program::Result missing = Restore(9);
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("there is no backup 9 (there are 7, 6, 5, 4, 3)"), std::string::npos)
        << missing.err;
}

// A damaged or empty backup is refused with its reason, and the save stays as it was.
TEST_F(BackupsTest, ADamagedOrEmptyBackupIsRefusedAndTheSaveKept) {
    SixStarts();
    Damage(backups / "5" / "gold.save");
    fs::create_directories(backups / "8");
    ASSERT_EQ(Import("{\"gold\": 700, \"ticket\": 3}").code, 0);
    const std::string before = Exported();
    const struct {
        int number;
        const char* reason;
    } cases[] = {
        {5, "backup 5 is damaged: gold.save: "},
        {8, "backup 8 holds no save files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const program::Result refused = Restore(c.number);
        EXPECT_EQ(refused.code, 1);
        EXPECT_NE(refused.err.find(c.reason), std::string::npos) << refused.err;
        EXPECT_EQ(Exported(), before);
    }
    fs::remove(backups / "6" / "gold.save");
    EXPECT_NE(Restore(6).err.find("backup 6 holds no gold.save"), std::string::npos);
    EXPECT_EQ(Exported(), before);
}

// Order is the sequence of starts, whatever the clock said; folders that are not ours (a number
// too large to be one) are passed over, not a failure.
TEST_F(BackupsTest, OrderFollowsTheStartsNotTheClock) {
    ASSERT_EQ(Play(), 0);
    for (int year = 2030; year <= 2034; ++year) {
        ASSERT_EQ(Play(std::to_string(year) + "-06-01T12:00:00"), 0);
    }
    ASSERT_EQ(Import("{\"gold\": 25}").code, 0);
    ASSERT_EQ(Play("2025-06-01T12:00:00"), 0);
    fs::create_directories(backups / "9999999999999999999");
    fs::create_directories(backups / "007");
    const Listing listed = Listed();
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed.front(), (std::pair<int, std::string>{6, "25"}));
    ASSERT_EQ(Restore(6).code, 0);
    EXPECT_NE(Exported().find("\"gold\": 25"), std::string::npos);
}

// Five starts with a key that stays damaged do not rotate out its last whole copy.
TEST_F(BackupsTest, RotationKeepsTheLastWholeCopyOfEachKey) {
    SixStarts(); // backups 2 to 6
    for (int number = 3; number <= 6; ++number) {
        Damage(backups / std::to_string(number) / "ticket.save");
    }
    Damage(data / "ticket.save"); // copied as it is by the next start, backup 7
    ASSERT_NE(Play(), 0);         // that start tells of the damaged file
    const Listing listed = Listed();
    ASSERT_EQ(listed.size(), 6u);
    EXPECT_EQ(listed.back(), (std::pair<int, std::string>{2, "200"}));
}
