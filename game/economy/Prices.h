#pragma once

#include "game/core/GeneralMath.h"

// The price of buyAmount levels from level lv: the next level costs baseCost grown by
// costMultiplier once per level, and each further level one growth more. Mines and age items
// price their upgrades with it.
GeneralMath CalculateUpgradeCost(int lv, float baseCost, float costMultiplier, int buyAmount);
