#pragma once

#include <string>

// A one-time hint, as authored: what it is about (the game knows when a player first reaches
// it by this name) and the key of its sentence in the screen texts.
struct HintData {
    std::string id;
    std::string text;
};
