#include "game/save/Age.h"

Age::Age(int slots) {
    IncreaseArraySize(slots);
}

void Age::Save(int index, int level, const GeneralMath& product, const Mission& mission) {
    const auto slot = static_cast<std::size_t>(index);
    levels[slot] = level;
    products[slot] = product;
    missions[slot] = mission;
}

void Age::IncreaseArraySize(int val) {
    // New slots get their own zero product and empty mission; the old slots keep theirs.
    const auto grown = static_cast<std::size_t>(size + val);
    levels.resize(grown, 0);
    products.resize(grown);
    missions.resize(grown);
    size += val;
}

void Age::InitialSizeCheck(int val) {
    if (size < val) {
        IncreaseArraySize(val - size);
    }
}
