#pragma once

#include "game/content/ClothesType.h"

#include <string>

// One clothes item of the avatar.
struct ClothesData {
    ClothesType type = ClothesType::Head;
    // Its position in the clothes list and in the saved unlocked flags.
    int index = 0;
    // Worn on the avatar; also what the wheel shows for it.
    std::string img;
    // Its icon: the profile's cells and slot displays, the reward cells.
    std::string rewardImg;
};
