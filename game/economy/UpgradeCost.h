#pragma once

#include "game/core/GeneralMath.h"

// One price of a producer: the next levels' cost in one product. It keeps the power of its
// multiplier at the level it stands on and walks it on by the levels bought, so a price costs
// the same at level 10 and at level ten million.
class UpgradeCost {
  public:
    UpgradeCost(float baseCost, float costMultiplier);

    // Stands on level lv from now on.
    void Level(int lv);

    // The next buyAmount levels: baseCost grown by the multiplier once per level, and each
    // further level one growth more, summed in order. 0 or 1 prices one level.
    GeneralMath Price(int buyAmount) const;

  private:
    float baseCost;
    float costMultiplier;
    int level = 0;
    GeneralMath power{1.0, 0};
};
