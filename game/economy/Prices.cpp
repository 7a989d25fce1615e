/*
 * Prices an upgrade from scratch, on a fresh UpgradeCost set to level lv.
 */
#include "game/economy/Prices.h"

#include "game/economy/UpgradeCost.h"

GeneralMath CalculateUpgradeCost(int lv, float baseCost, float costMultiplier, int buyAmount) {
    UpgradeCost cost(baseCost, costMultiplier);
    cost.Level(lv);
    return cost.Price(buyAmount);
}
