#pragma once

// What the program decides for every scene it builds.
struct SceneSettings {
    // The debug log overlay collects and shows the log (developer builds and --debug).
    bool debugLog = false;
    // Keys that change the game for trying it out (U unlocks a random clothes item); on where
    // the debug log is.
    bool developerKeys = false;
    // The loading scene: whether its fill bar shows, and whether it plays the intro alone
    // without loading the main scene.
    bool loadingFillActive = true;
    bool loadingIsTest = false;
};
