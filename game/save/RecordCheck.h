#pragma once

#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"

#include <string>
#include <vector>

// Finds the first broken invariant in records read from outside: a count that disagrees with
// its array would send a producer past the end of that array. Empty when all is well.
class RecordCheck {
  public:
    static std::string Problem(const Mission& mission);
    static std::string Problem(const std::vector<Mine>& mines);
    static std::string Problem(const std::vector<Age>& ages);
    static std::string Problem(const std::vector<Collection>& collections);
    template <class T> static std::string Problem(const T&) { return {}; }
};
