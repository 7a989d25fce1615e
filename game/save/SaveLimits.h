#pragma once

#include "game/save/SaveContentCounts.h"

#include <limits>

// What the game itself could save with its content: the bounds an imported save is held to.
struct SaveLimits {
    SaveContentCounts counts;
    // No play takes a level past this: prices would pass the top of the number ladder first,
    // and a level and a buy amount must still add up in an int.
    int maxLevel = std::numeric_limits<int>::max();
};
