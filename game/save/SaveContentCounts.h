#pragma once

#include <vector>

// How many of each thing the authored content has; the save store sizes its lists to these.
struct SaveContentCounts {
    int mineSize = 0;
    int boostSize = 0;
    int chestSize = 0;
    int maxActiveMission = 0;
    int clothesSize = 0;
    int offerSize = 0;
    int collectionSize = 0;
    int equippableClothesSize = 3;
    int languageSize = 1;         // language indexes 0 to languageSize - 1
    std::vector<int> ageItemSize; // one entry per age: its number of age items
};
