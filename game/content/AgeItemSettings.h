#pragma once

#include <string>
#include <vector>

// What every age item's component carries beside its AgeData.
struct AgeItemSettings {
    std::vector<std::string> popSounds;
    float maxProductionSpeed = 0.5f;
    bool isTween = true;
    float sliderAnimationTime = 1.2f;
    float sliderAnimationTarget = 420.0f;
};
