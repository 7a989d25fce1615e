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

    // Levels to buy and what they cost together.
    struct Purchase {
        int levels = 1;
        GeneralMath price;
    };
    // The most levels held pays for, up to limit, at their price as Price sums it; one level
    // when held does not pay even that, so its price still shows.
    Purchase Affordable(const GeneralMath& held, int limit) const;

  private:
    // One level, then one more while there are fewer than limit and more(price of them all).
    template <class More> Purchase Walk(int limit, More more) const;

    float baseCost;
    float costMultiplier;
    int level = 0;
    GeneralMath power{1.0, 0};
};
