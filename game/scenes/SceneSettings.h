#pragma once

// What the program decides for every scene it builds.
struct SceneSettings {
    // The debug log overlay collects and shows the log (developer builds and --debug).
    bool debugLog = false;
};
