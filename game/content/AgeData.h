#pragma once

#include "engine/ui/Color.h"
#include "game/content/MineData.h"

#include <string>
#include <vector>

// One age item, as authored. Ingredients point into the same Content, which outlives every
// reader: a mine, or an age item listed earlier.
struct AgeData {
    int age = 0;
    int index = 0;
    std::string ageItemName;
    float baseProduction = 0.0f;
    float baseProductionTime = 0.0f;
    float productionTimeMultiplier = 0.0f;
    std::vector<const MineData*> mines;
    std::vector<const AgeData*> ages;
    // Parallel to mines and ages.
    std::vector<float> baseCostMines;
    std::vector<float> costMultiplierMines;
    std::vector<float> baseCostAges;
    std::vector<float> costMultiplierAges;
    bool isAgeUnlocker = false;
    int nextItemUnlockLevel = 0;
    std::string nextItemSprite;
    std::string icon;
    std::string background;
    std::string info;
    std::string upgradeButton;
    Color sliderBackgroundColor;
    Color fillColor;
    Color fullSliderColor;
    // Unlock popup title and body, one per language index.
    std::vector<std::string> topText;
    std::vector<std::string> mainText;

    // What opens the item, for its lock to say: the producer before it in the chain (the item
    // before it in its age, the last age's unlocker item, or the mine that opens the first
    // age), its picture, its name by language index, and the level it must reach. Worked out
    // by the loader from the rest of the content.
    struct UnlockNeed {
        std::string icon;
        std::vector<std::string> name;
        int level = 0;
    };
    UnlockNeed unlockNeed;
};
