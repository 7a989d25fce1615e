#pragma once

#include "game/scenes/main/MainViews.h"

// The screen-sized `canvas` under the root, the `middle` strip with the two main screens side
// by side (`minesScreen` at 0, `agesScreen` at 1), and the bottom menu with its screen buttons
// `MenuButtonClick0`, `MenuButtonClick1` and its panel button `ToggleShop`. The buttons are
// wired by the main scene once the UI controller exists; panels are made by their own builders.
void BuildNavigation(MainViews& views, const Content& content);
