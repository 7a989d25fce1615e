#pragma once

#include "game/content/RewardType.h"

#include <string>

// One kind of reward slot of a chest or of the wheel.
struct RewardData {
    RewardType rewardType = RewardType::Gold;
    // Shown in the reward cell unless the reward brings its own picture (clothes, pieces).
    std::string rewardImage;
    // For Chest slots: the id of the chest kind given.
    int chestIndex = 0;
};
