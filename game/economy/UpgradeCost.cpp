#include "game/economy/UpgradeCost.h"

#include "game/economy/CostPowers.h"

#include <algorithm>

UpgradeCost::UpgradeCost(float baseCost, float costMultiplier)
    : baseCost(baseCost), costMultiplier(costMultiplier) {}

void UpgradeCost::Level(int lv) {
    const int target = std::max(lv, 0);
    const int climb = target - level;
    // A purchase walks on from here; a jump (a start, a reset) starts from the shared powers.
    if (climb >= 0 && climb < CostPowers::Spacing) {
        power = CostPowers::Grown(power, static_cast<double>(costMultiplier), climb);
    } else {
        power = CostPowers::At(costMultiplier, target);
    }
    level = target;
}

GeneralMath UpgradeCost::Price(int buyAmount) const {
    const auto factor = static_cast<double>(costMultiplier);
    GeneralMath term = power * static_cast<double>(baseCost);
    GeneralMath sum = term;
    for (int i = 1; i < buyAmount; ++i) {
        term = term * factor;
        sum = sum + term;
    }
    return sum;
}
