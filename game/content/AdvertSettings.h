#pragma once

#include <string>

// What the game tells the advertising service when it starts it.
struct AdvertSettings {
    // The service's identifier of this game: seven digits.
    std::string storeID = "1000001";
    // Test adverts only, so no build pays or earns by accident unless the content says so.
    bool testMode = true;
};
