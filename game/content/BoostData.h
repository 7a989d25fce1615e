#pragma once

#include "game/content/MultiplierType.h"

#include <string>
#include <vector>

// One permanent boost of the shop, bought once with gold.
struct BoostData {
    MultiplierType type = MultiplierType::Mines;
    float boostValue = 1.0f;
    int price = 0;
    // The shop row's picture and its line of text, one per language.
    std::string icon;
    std::vector<std::string> text;
};
