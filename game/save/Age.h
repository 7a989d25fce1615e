#pragma once

#include "game/core/GeneralMath.h"
#include "game/save/Mission.h"

#include <vector>

// The saved progress of one age: one slot per age item, by the item's index in its age.
class Age {
  public:
    int size = 0;
    std::vector<int> levels;
    std::vector<GeneralMath> products;
    std::vector<Mission> missions;

    Age() = default;
    explicit Age(int size);

    void Save(int index, int level, const GeneralMath& product, const Mission& mission);
    void IncreaseArraySize(int val);
    void InitialSizeCheck(int val);
};
