/*
 * Checks how Script::Parse turns text into numbered commands and which lines it refuses. ParseText
 * feeds it a string under the name run.txt, and ErrorOf turns the exception into its message, so
 * that refusals can be compared word for word. Waits are stored as frame commands, so those checks
 * look at a frame count and a frame length. Dates are also tested directly, since ParseIsoTime
 * answers with a bool instead of throwing.
 */
#include "app/Script.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace {

Script ParseText(const std::string& text) {
    std::istringstream in(text);
    return Script::Parse(in, "run.txt");
}

// An empty result means the text was accepted, which matches no expected message. Exceptions of
// other types pass through and fail the test.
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
    // The 13 lines of text hold one comment and one blank line, which leaves 11 commands.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].command, Script::Command::Frames);
    // 1.5 s at 60 frames a second make 90 frames.
    EXPECT_EQ(lines[0].frames, 90);
    EXPECT_FLOAT_EQ(lines[0].dt, 1.0f / 60.0f);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[1].frames, 3);
    EXPECT_FLOAT_EQ(lines[1].dt, 0.25f);
    EXPECT_EQ(script.Where(lines[1]), "run.txt:4");
    EXPECT_EQ(lines[2].argument, "Loading/panel name with spaces");
    EXPECT_EQ(lines[3].argument, "End");
    // The largest value of 32 unsigned bits; one more is refused in the table of bad lines below.
    EXPECT_EQ(lines[8].seed, 4294967295u);
    EXPECT_EQ(lines[9].argument, "out/a.png");
    EXPECT_EQ(lines[10].command, Script::Command::Quit);
}

TEST(Script, DragAndScrollTakeAPathThenTheirNumbers) {
    // A path may hold spaces, so only the numbers at the end of the line mark where it stops. Runs
    // of spaces between them do not matter.
    const Script script = ParseText("drag mineContainer/0/Click 0 -300 0.5\n"
                                    "drag a list with spaces  12.5   -20\n"
                                    "scroll shopList -1.5e3\n");
    const auto& lines = script.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].command, Script::Command::Drag);
    EXPECT_EQ(lines[0].argument, "mineContainer/0/Click");
    EXPECT_FLOAT_EQ(lines[0].dx, 0);
    EXPECT_FLOAT_EQ(lines[0].dy, -300);
    EXPECT_FLOAT_EQ(lines[0].seconds, 0.5f);
    EXPECT_EQ(lines[1].argument, "a list with spaces");
    EXPECT_FLOAT_EQ(lines[1].dx, 12.5f);
    // Only two numbers follow this path, so the duration falls back to the default.
    EXPECT_FLOAT_EQ(lines[1].seconds, Script::DragSeconds);
    EXPECT_EQ(lines[2].command, Script::Command::Scroll);
    EXPECT_EQ(lines[2].argument, "shopList");
    EXPECT_FLOAT_EQ(lines[2].dy, -1500);
}

TEST(Script, RejectsBadLinesNamingFileAndLine) {
    // Several rows sit at a limit. 2147483648 frames is one more than an int holds, and 40000000 s
    // at 60 frames a second make 2400000000, also too many. "drag 10 20" has two numbers but no
    // path left before them. 2023 is no leap year, so its February 29 is refused, while the same
    // day of 2024 is accepted above.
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
        {"frames 2147483648 0.1\n", "run.txt:1: expected 'frames N DT'"},
        {"wait 1e30\n", "run.txt:1: 'wait 1e30' is too long to run: more than 2147483647 frames"},
        {"wait 40000000\n",
         "run.txt:1: 'wait 40000000' is too long to run: more than 2147483647 frames"},
        {"tap\n", "run.txt:1: expected 'tap PATH'"},
        {"key\n", "run.txt:1: expected 'key NAME'"},
        {"quit now\n", "run.txt:1: expected 'quit'"},
        {"seed 4294967296\n", "run.txt:1: expected 'seed N'"},
        {"drag list 10\n", "run.txt:1: expected 'drag PATH DX DY [SECONDS]'"},
        {"drag 10 20\n", "run.txt:1: expected 'drag PATH DX DY [SECONDS]'"},
        {"drag list 1 2 -1\n", "run.txt:1: expected 'drag PATH DX DY [SECONDS]'"},
        {"scroll list\n", "run.txt:1: expected 'scroll PATH DY'"},
        {"scroll list far\n", "run.txt:1: expected 'scroll PATH DY'"},
        {"set-clock 2023-02-29T10:00:00\n", "run.txt:1: expected 'set-clock YYYY-MM-DDTHH:MM:SS'"},
        {"set-clock 2023-01-01 10:00\n", "run.txt:1: expected 'set-clock YYYY-MM-DDTHH:MM:SS'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
    }
}

TEST(Script, IsoTimeCountsTicksFromYearOne) {
    DateTime t;
    // A date alone means midnight.
    ASSERT_TRUE(Script::ParseIsoTime("1970-01-01", t));
    EXPECT_EQ(t.ticks, 621355968000000000LL); // the Unix epoch in .NET ticks
    EXPECT_EQ(t.kind, DateTimeKind::Local);
    DateTime later;
    ASSERT_TRUE(Script::ParseIsoTime("1970-01-02T01:02:03", later));
    // One day is 86400 s, and 01:02:03 adds 3600 + 120 + 3 = 3723 s.
    EXPECT_EQ((later.ticks - t.ticks) / DateTime::TicksPerSecond, 86400 + 3723);
    // The seconds may be left out.
    ASSERT_TRUE(Script::ParseIsoTime("2000-03-01T00:00", later));
    EXPECT_FALSE(Script::ParseIsoTime("2000-13-01", later));
    EXPECT_FALSE(Script::ParseIsoTime("2000-01-01T24:00", later));
}

} // namespace
