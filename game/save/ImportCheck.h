#pragma once

#include "engine/device/DateTime.h"
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"
#include "game/save/SaveLimits.h"

#include <string>
#include <string_view>
#include <vector>

// Refuses what no play could have saved under a key: negative counts and levels, levels past
// the limit, marks outside the content, lists longer than the content, numbers that are not
// finite or below zero. The screens show whatever the store holds, so an import
// must not hand it a value they cannot show.
class ImportCheck {
  public:
    // What is wrong, naming the element ("[2].clickLevel is -1, below 0"); empty when nothing.
    template <class T>
    static std::string Problem(std::string_view key, const T& value, const SaveLimits& limits);
};
