#pragma once

#include "engine/device/DateTime.h"
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"

#include <string>
#include <vector>

// Finds and mends numbers that are not finite in saved values: a NaN or an infinity read from
// a file would show as "nan" or "inf" and spread into every number computed from it.
class NumberCheck {
  public:
    // Where the first such number is ("[1].product.value"); empty when there is none.
    template <class T> static std::string Problem(const T& value);
    // Replaces each by its default (a multiplier by 1, a time by 0, a big number by zero);
    // returns how many were replaced.
    template <class T> static int Replace(T& value);
};
