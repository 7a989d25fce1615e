#pragma once

#include <cstddef>
#include <vector>

class AgeItem;

// The registered age items of one age, by their index within it.
struct AgeInfo {
    std::vector<AgeItem*> ageItems;

    AgeInfo() = default;
    explicit AgeInfo(int size) : ageItems(static_cast<std::size_t>(size), nullptr) {}
};
