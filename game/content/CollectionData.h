#pragma once

#include <string>
#include <vector>

// One themed set of pieces, paid once when every piece is found.
struct CollectionData {
    // Its position in the collections list and in the saved records.
    int index = 0;
    // Shown as it stands in every language.
    std::string itemName;
    int reward = 0;
    std::string icon;
    // The pieces' pictures, in piece order.
    std::vector<std::string> parts;
};
