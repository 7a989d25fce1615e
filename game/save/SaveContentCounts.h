#pragma once

#include <string>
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
    // The tutorial's overlays: a saved step indexes one of them.
    int tutorialSize = 0;
    // The two-letter code of each language, by language index.
    std::vector<std::string> languages{"en"};
    std::vector<int> ageItemSize; // one entry per age: its number of age items
};
