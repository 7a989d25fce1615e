#pragma once

#include "game/content/MissionData.h"

#include <string>

class ScreenTexts;

// A mission said in words in the player's language ("Raise the Stone Quarry to level 10",
// "Make 2.00K stone"): its row and the top bar show it beside the bare target.
class MissionWords {
  public:
    // The screen texts' keys; each names its blanks in braces.
    static constexpr const char* LevelKey = "Raise the {name} to level {level}";
    static constexpr const char* MineProductKey = "Make {amount} {product}";
    static constexpr const char* AgeProductKey = "Make {amount} with the {name}";

    static std::string Of(const MissionData& mission, const ScreenTexts& texts, int language);
};
