#pragma once

#include "game/content/RewardData.h"

#include <string>
#include <vector>

// One kind of chest of the shop: what it costs and what one opening can grant.
struct ChestData {
    // Chooses the opening sound "chest_opening_" followed by it.
    int rarity = 0;
    // The kind's id, equal to its row position; keys the saved quantities.
    int index = 0;
    int price = 0;
    std::string icon;
    // A gold slot grants from minGold up to, not including, maxGold.
    int minGold = 0;
    int maxGold = 0;
    // Rolled in this order, each with its chance in percent.
    std::vector<RewardData> rewards;
    std::vector<int> chances;
    int maxRewardCount = 1;
    // The row's title, one per language.
    std::vector<std::string> name;
};
