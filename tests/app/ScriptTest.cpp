#include "app/Script.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace {

Script ParseText(const std::string& text) {
    std::istringstream in(text);
    return Script::Parse(in, "run.txt");
}

std::string ErrorOf(const std::string& text) {
    try {
        ParseText(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(Script, ReadsEveryCommandAndSkipsComments) {
    const Script script = ParseText("# intro\n"
                                    "wait 1.5\n"
                                    "\n"
                                    "frames 3 0.25  # slow frames\n"
                                    "tap Loading/panel name with spaces\n"
                                    "key End\n"
                                    "background\nforeground\n"
                                    "print versionText\n"
                                    "set-clock 2024-02-29T23:59:30\n"
                                    "seed 4294967295\n"
                                    "screenshot out/a.png\n"
                                    "quit\n");
    const auto& lines = script.Lines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].command, Script::Command::Frames);
    EXPECT_EQ(lines[0].frames, 90);
    EXPECT_FLOAT_EQ(lines[0].dt, 1.0f / 60.0f);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[1].frames, 3);
    EXPECT_FLOAT_EQ(lines[1].dt, 0.25f);
    EXPECT_EQ(script.Where(lines[1]), "run.txt:4");
    EXPECT_EQ(lines[2].argument, "Loading/panel name with spaces");
    EXPECT_EQ(lines[3].argument, "End");
    EXPECT_EQ(lines[8].seed, 4294967295u);
    EXPECT_EQ(lines[9].argument, "out/a.png");
    EXPECT_EQ(lines[10].command, Script::Command::Quit);
}

TEST(Script, RejectsBadLinesNamingFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"wait 1\njump 3\n", "run.txt:2: unknown command 'jump'"},
        {"wait\n", "run.txt:1: expected 'wait SECONDS'"},
        {"wait -1\n", "run.txt:1: expected 'wait SECONDS'"},
        {"wait soon\n", "run.txt:1: expected 'wait SECONDS'"},
        {"frames 2\n", "run.txt:1: expected 'frames N DT'"},
        {"frames -2 0.1\n", "run.txt:1: expected 'frames N DT'"},
        {"tap\n", "run.txt:1: expected 'tap PATH'"},
        {"key\n", "run.txt:1: expected 'key NAME'"},
        {"quit now\n", "run.txt:1: expected 'quit'"},
        {"seed 4294967296\n", "run.txt:1: expected 'seed N'"},
        {"set-clock 2023-02-29T10:00:00\n", "run.txt:1: expected 'set-clock YYYY-MM-DDTHH:MM:SS'"},
        {"set-clock 2023-01-01 10:00\n", "run.txt:1: expected 'set-clock YYYY-MM-DDTHH:MM:SS'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
    }
}

TEST(Script, IsoTimeCountsTicksFromYearOne) {
    DateTime t;
    ASSERT_TRUE(Script::ParseIsoTime("1970-01-01", t));
    EXPECT_EQ(t.ticks, 621355968000000000LL); // the Unix epoch in .NET ticks
    EXPECT_EQ(t.kind, DateTimeKind::Local);
    DateTime later;
    ASSERT_TRUE(Script::ParseIsoTime("1970-01-02T01:02:03", later));
    EXPECT_EQ((later.ticks - t.ticks) / DateTime::TicksPerSecond, 86400 + 3723);
    ASSERT_TRUE(Script::ParseIsoTime("2000-03-01T00:00", later));
    EXPECT_FALSE(Script::ParseIsoTime("2000-13-01", later));
    EXPECT_FALSE(Script::ParseIsoTime("2000-01-01T24:00", later));
}

} // namespace
