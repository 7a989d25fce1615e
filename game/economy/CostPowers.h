#pragma once

#include "game/core/GeneralMath.h"

// The powers of a cost multiplier as prices build them: (1, 0) multiplied by the multiplier
// once per level, each product rounded and normalised in turn. Every rounding depends on the
// one before, so no shortcut gives the same bits; instead each multiplier's powers are walked
// once per process and kept every Spacing levels, for every producer that uses it. Main thread
// only, as the whole economy.
class CostPowers {
  public:
    static constexpr int Spacing = 1 << 16;

    // (1, 0) times costMultiplier, lv times; a level below 1 gives (1, 0).
    static GeneralMath At(float costMultiplier, int lv);

    // power times factor, levels times in turn. Once a product is a fixed point (the top of the
    // ladder, zero, a factor of 1), every further step would give the very same bits: it stops.
    static GeneralMath Grown(GeneralMath power, double factor, int levels);
};
