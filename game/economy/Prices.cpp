/*
 * Prices upgrades by compounding growth: level 2, base 10, multiplier 2 and amount 3 give 40 + 80
 * + 160 = 280.
 */
#include "game/economy/Prices.h"

GeneralMath CalculateUpgradeCost(int lv, float baseCost, float costMultiplier, int buyAmount) {
    const double factor = static_cast<double>(costMultiplier);
    GeneralMath price(1.0, 0);
    for (int i = 0; i < lv; ++i) {
        price = price * factor;
    }
    price = price * static_cast<double>(baseCost);
    GeneralMath sum = price;
    // An amount of 1 or less prices a single level.
    for (int i = 1; i < buyAmount; ++i) {
        price = price * factor;
        sum = sum + price;
    }
    return sum;
}
