#pragma once

#include "engine/ads/LocalAdService.h"
#include "engine/device/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

// How the backend sets up a run.
struct EngineOptions {
    std::uint32_t seed = 5489u;
    // The simulated clock starts here; empty: the system's local time now.
    std::optional<DateTime> clockStart;
    // The window follows the system clock; headless runs simulate it.
    bool systemClock = false;
    std::string dataDir;
    // Empty: from the environment.
    std::optional<std::string> languageCode;
    // Echo the log to stderr even in a release build.
    bool logToStderr = false;
    // The placements of the advertising service and how its stand-in plays them.
    LocalAdService::Options ads{};
};
