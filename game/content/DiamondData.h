#pragma once

#include <string>
#include <vector>

// The diamond of the shop: bought once, then a tap on it taps every listed mine.
struct DiamondData {
    int price = 0;
    // Mine indexes, tapped in this order.
    std::vector<int> mines;
    std::string unlockedSprite;
    // Shown on the main screen before it is bought.
    std::string lockedSprite;
};
