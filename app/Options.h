#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for; shared by every mode of the program.
struct Options {
    std::string dataDir;    // empty: the per-user data folder
    std::string contentDir; // empty: the content built in
    std::optional<std::uint32_t> seed;
    bool headless = false;
    std::string script; // headless script file
    bool debug = false; // the debug log overlay, also in release builds
};
