#pragma once

#include "engine/device/DateTime.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// A headless run's script: one command a line, '#' starts a comment. Parsing checks every line
// up front, so a typo fails before the game has run a single frame.
class Script {
  public:
    enum class Command {
        Frames, // `wait SECONDS` becomes frames of 1/60 s
        Tap,
        Key,
        Background,
        Foreground,
        Quit,
        Print,
        SetClock,
        Seed,
        Screenshot,
        Drag,
        Scroll,
    };

    struct Line {
        Command command = Command::Frames;
        std::string argument; // view path, key name or file
        int frames = 0;
        float dt = 0.0f;
        DateTime clock;
        std::uint32_t seed = 0;
        // drag: the finger's way in reference pixels (y down) and its time; scroll: dy.
        float dx = 0.0f;
        float dy = 0.0f;
        float seconds = 0.0f;
        int number = 0; // line in the file, from 1
    };

    static constexpr float WaitStep = 1.0f / 60.0f;
    // A drag without its time takes this long: a quick swipe, which flings.
    static constexpr float DragSeconds = 0.25f;

    // Throws std::runtime_error "FILE:LINE: what is wrong".
    static Script Parse(std::istream& in, const std::string& fileName);
    static Script Load(const std::string& fileName);

    // Local time from "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS"; false if
    // malformed.
    static bool ParseIsoTime(const std::string& text, DateTime& out);

    const std::vector<Line>& Lines() const { return lines; }
    const std::string& FileName() const { return fileName; }
    // "FILE:LINE", the prefix of every message about a line.
    std::string Where(const Line& line) const;

  private:
    std::string fileName;
    std::vector<Line> lines;
};
