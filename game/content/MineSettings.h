#pragma once

#include <string>
#include <vector>

// What each mine's component carries beside its MineData; one per mine, by mine index.
struct MineSettings {
    // Ascending total levels at which the yield doubles; after the last one it keeps doubling
    // at every further multiple of it.
    std::vector<int> levelUpMultipliers;
    std::vector<std::string> popSounds;
};
