/*
 * Turns a script's text into a list of checked commands before any of them runs. Load makes sure
 * the name is a regular file and hands its stream to Parse, which cuts comments, splits each line
 * into words, finds the first word in the grammar table and has ParseArguments fill a Line. A line
 * that does not fit ends the parse with an exception, so a caller gets the whole script or none of
 * it. ParseIsoTime builds ticks from a day count and can be used without a script.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so the leap day falls at the end of a year and shifts no month
    // after it. 1970-01-01 becomes year 1969, era 4, day 135080 of that era, and comes out as 0.
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Day of the March-based year, from 0: March 1 gives 0, and February 29 gives 337 + 28 = 365.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

// Needs m in 1..12, since it indexes the table with m - 1; ParseIsoTime checks the month first.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

bool ParseFloat(const std::string& text, float& out) {
    std::istringstream in(text);
    in >> out;
    // The stream is tested before peek, because peeking at the end of the text sets its fail bit.
    // The peek refuses leftovers, so "1.5s" does not pass as 1.5.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out) && out >= 0.0f;
}

bool ParseSigned(const std::string& text, float& out) {
    std::istringstream in(text);
    in >> out;
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// A view path followed by `count` numbers: the path is what stands before them.
bool SplitTrailingNumbers(const std::string& rest, std::size_t count, std::string& path,
                          std::vector<float>& numbers) {
    path = rest;
    numbers.assign(count, 0.0f);
    // Works from the right, because only the end of the text is known to be numbers. With count 2,
    // "Main/Item List 0 -300" yields -300, then 0, and leaves "Main/Item List" with its inner
    // space. On false, path and numbers may be half done; the next call resets both.
    for (std::size_t i = count; i-- > 0;) {
        const auto cut = path.find_last_of(" \t");
        if (cut == std::string::npos || !ParseSigned(path.substr(cut + 1), numbers[i])) {
            return false;
        }
        const auto kept = path.find_last_not_of(" \t", cut);
        path.resize(kept == std::string::npos ? 0 : kept + 1);
    }
    return !path.empty();
}

bool ParseCount(const std::string& text, unsigned long long max, unsigned long long& out) {
    // Digits only, because stoull would accept a minus sign and wrap the value. Nineteen digits
    // stay below 2^64, so stoull cannot throw out_of_range; leading zeros count towards the
    // nineteen.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 19) {
        return false;
    }
    out = std::stoull(text);
    return out <= max;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    // Extraction skips every kind of white space, so a carriage return before the line end joins
    // no word and a blank line gives an empty list.
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The text after the command word, as it stands: view paths may hold spaces.
std::string Rest(const std::string& text, const std::string& command) {
    // Only blanks can stand before the command word, so the first match is the word itself and not
    // a part of the path.
    const auto start = text.find_first_not_of(" \t", text.find(command) + command.size());
    if (start == std::string::npos) {
        return "";
    }
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// Two words may share a command, as wait and frames do, so ParseArguments is given the word as
// well. The usage is the text of the error when the arguments do not fit.
struct Grammar {
    const char* word;
    Script::Command command;
    const char* usage; // nullptr: takes nothing
};

// A new command needs a row here and a case in ParseArguments; without the case its lines are
// refused. The words must differ, as Parse looks through the whole table and keeps the last match.
const Grammar grammar[] = {
    {"wait", Script::Command::Frames, "wait SECONDS"},
    {"frames", Script::Command::Frames, "frames N DT"},
    {"tap", Script::Command::Tap, "tap PATH"},
    {"key", Script::Command::Key, "key NAME"},
    {"background", Script::Command::Background, nullptr},
    {"foreground", Script::Command::Foreground, nullptr},
    {"quit", Script::Command::Quit, nullptr},
    {"print", Script::Command::Print, "print PATH"},
    {"set-clock", Script::Command::SetClock, "set-clock YYYY-MM-DDTHH:MM:SS"},
    {"seed", Script::Command::Seed, "seed N"},
    {"screenshot", Script::Command::Screenshot, "screenshot FILE.png"},
    {"drag", Script::Command::Drag, "drag PATH DX DY [SECONDS]"},
    {"scroll", Script::Command::Scroll, "scroll PATH DY"},
};

// Fills the command's arguments; returns false when they do not fit its usage.
bool ParseArguments(const std::string& word, const std::vector<std::string>& words,
                    const std::string& rest, Script::Line& line) {
    unsigned long long count = 0;
    switch (line.command) {
    case Script::Command::Frames:
        if (word == "wait") {
            float seconds = 0.0f;
            if (words.size() != 2 || !ParseFloat(words[1], seconds)) {
                return false;
            }
            // More frames than the counter holds would run none at all.
            const double frames = std::round(static_cast<double>(seconds) / Script::WaitStep);
            // WaitStep as a float is slightly more than 1/60, so 0.5 s divides to just under 30
            // and is rounded, not cut, to 30 frames. A wait under half a step becomes 0 frames.
            if (frames > std::numeric_limits<int>::max()) {
                // Thrown rather than returned as false, since the usage text would not explain a
                // well-formed number that is too large. Parse puts the file and line in front.
                throw std::runtime_error("'wait " + words[1] + "' is too long to run: more than " +
                                         std::to_string(std::numeric_limits<int>::max()) +
                                         " frames");
            }
            line.frames = static_cast<int>(frames);
            line.dt = Script::WaitStep;
            return true;
        }
        // The limit is that of int, so the cast below cannot change the count. Zero frames and a
        // zero DT are both accepted.
        if (words.size() != 3 || !ParseCount(words[1], std::numeric_limits<int>::max(), count) ||
            !ParseFloat(words[2], line.dt)) {
            return false;
        }
        line.frames = static_cast<int>(count);
        return true;
    case Script::Command::SetClock:
        return words.size() == 2 && Script::ParseIsoTime(words[1], line.clock);
    case Script::Command::Seed:
        if (words.size() != 2 ||
            !ParseCount(words[1], std::numeric_limits<std::uint32_t>::max(), count)) {
            return false;
        }
        line.seed = static_cast<std::uint32_t>(count);
        return true;
    case Script::Command::Key:
        line.argument = rest;
        return words.size() == 2;
    case Script::Command::Tap:
    case Script::Command::Print:
    case Script::Command::Screenshot:
        // The path may hold spaces, so the number of words says nothing here; it only has to be
        // there.
        line.argument = rest;
        return !rest.empty();
    case Script::Command::Drag: {
        std::vector<float> numbers;
        // Three numbers are tried before two, so a path whose last word is a number needs its
        // SECONDS written out: "Row 5 0 -300 0.5" drags "Row 5" by 0, -300.
        if (SplitTrailingNumbers(rest, 3, line.argument, numbers)) {
            line.seconds = numbers[2];
            // The distances may be negative, so the shared split accepts a sign and the time is
            // checked here.
            if (line.seconds < 0.0f) {
                return false;
            }
        } else if (SplitTrailingNumbers(rest, 2, line.argument, numbers)) {
            line.seconds = Script::DragSeconds;
        } else {
            return false;
        }
        line.dx = numbers[0];
        line.dy = numbers[1];
        return true;
    }
    case Script::Command::Scroll: {
        std::vector<float> numbers;
        if (!SplitTrailingNumbers(rest, 1, line.argument, numbers)) {
            return false;
        }
        line.dy = numbers[0];
        return true;
    }
    case Script::Command::Background:
    case Script::Command::Foreground:
    case Script::Command::Quit:
        return words.size() == 1;
    }
    return false;
}

} // namespace

bool Script::ParseIsoTime(const std::string& text, DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s);
    // sscanf stops quietly at text it cannot match, so the length is checked along with the count:
    // "2024-01-05x" reads three numbers but has 11 characters. A time with hours alone gives four
    // numbers and is refused.
    const bool shapeOk = (n == 3 && text.size() == 10) || (n == 5 && text.size() == 16) ||
                         (n == 6 && text.size() == 19);
    // The month is checked before DaysInMonth uses it as an index. On false, out keeps its old
    // value.
    if (!shapeOk || y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 ||
        h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
        return false;
    }
    // Ticks count from 0001-01-01, which lies 719162 days before 1970-01-01.
    const std::int64_t days = DaysFromCivil(y, mo, d) + 719162;
    // 0001-01-01 is day 0, so 0001-01-02T00:00:01 comes to 86401 seconds.
    const std::int64_t seconds = days * 86400 + h * 3600 + mi * 60 + s;
    out = DateTime{seconds * DateTime::TicksPerSecond, DateTimeKind::Local};
    return true;
}

Script Script::Parse(std::istream& in, const std::string& fileName) {
    Script script;
    script.fileName = fileName;
    std::string text;
    // The number goes up in the loop header, so blank and comment lines count too and messages
    // match what an editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        // The cut comes before any splitting, so no argument can contain '#'.
        text = text.substr(0, text.find('#'));
        const auto words = Words(text);
        if (words.empty()) {
            continue;
        }
        Line line;
        line.number = number;
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        const Grammar* rule = nullptr;
        for (const auto& g : grammar) {
            if (words[0] == g.word) {
                rule = &g;
            }
        }
        if (rule == nullptr) {
            throw std::runtime_error(where + "unknown command '" + words[0] + "'");
        }
        line.command = rule->command;
        bool fits = false;
        try {
            fits = ParseArguments(words[0], words, Rest(text, words[0]), line);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + e.what());
        }
        if (!fits) {
            throw std::runtime_error(where + "expected '" +
                                     (rule->usage ? rule->usage : rule->word) + "'");
        }
        script.lines.push_back(line);
    }
    return script;
}

Script Script::Load(const std::string& fileName) {
    // A folder opens as a stream that reads nothing: an empty script that would run as passed.
    std::error_code error;
    // The overloads with an error code do not throw, so a path that cannot be examined also ends
    // in the message below.
    if (!std::filesystem::is_regular_file(fileName, error)) {
        throw std::runtime_error(
            fileName + ": cannot open the script: " +
            (std::filesystem::exists(fileName, error) ? "not a file" : "no such file"));
    }
    std::ifstream in(fileName);
    if (!in) {
        throw std::runtime_error(fileName + ": cannot open the script");
    }
    return Parse(in, fileName);
}

std::string Script::Where(const Line& line) const {
    return fileName + ":" + std::to_string(line.number);
}
