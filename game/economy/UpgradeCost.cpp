/*
 * Prices levels from a stored power of the multiplier. Level moves that power; Price and
 * Affordable only read it and share Walk, differing in what stops them.
 */
#include "game/economy/UpgradeCost.h"

#include "game/economy/CostPowers.h"

#include <algorithm>

UpgradeCost::UpgradeCost(float baseCost, float costMultiplier)
    : baseCost(baseCost), costMultiplier(costMultiplier) {}

void UpgradeCost::Level(int lv) {
    // A negative level counts as level 0.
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

template <class More> UpgradeCost::Purchase UpgradeCost::Walk(int limit, More more) const {
    const auto factor = static_cast<double>(costMultiplier);
    // With base cost 10, multiplier 2 and level 3 the power is 8, so the first term is 80 and
    // three levels cost 80 + 160 + 320 = 560. Holding 300 affords two, at 240.
    GeneralMath term = power * static_cast<double>(baseCost);
    Purchase purchase{1, term};
    while (purchase.levels < limit) {
        term = term * factor;
        const GeneralMath sum = purchase.price + term;
        if (!more(sum)) {
            break;
        }
        purchase = {purchase.levels + 1, sum};
    }
    return purchase;
}

GeneralMath UpgradeCost::Price(int buyAmount) const {
    return Walk(buyAmount, [](const GeneralMath&) { return true; }).price;
}

UpgradeCost::Purchase UpgradeCost::Affordable(const GeneralMath& held, int limit) const {
    return Walk(limit, [&held](const GeneralMath& sum) { return sum <= held; });
}
