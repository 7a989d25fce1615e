#pragma once

#include "game/scenes/main/MainViews.h"

// The mines screen: a scrolling list of one row per mine under `mineContainer`, each with its
// labels, its tap control `Click`, the two upgrade buttons with their arrows, the lock cover,
// the slider and the two badges. Fills `mineContainer` and `mineRows`; the rows' buttons are
// wired by the main scene once the mines exist.
void BuildMinesScreen(MainViews& views, const Content& content);
