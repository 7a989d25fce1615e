#pragma once

#include "game/scenes/main/MainViews.h"

class Language;

// The mines screen: a scrolling list of one row per mine under `mineContainer`, each with its
// labels, its tap control `Click`, the two upgrade buttons with their arrows, the lock cover,
// the slider and the two badges. Fills `mineContainer` and `mineRows`; each mine wires its own
// row's controls when it is created.
void BuildMinesScreen(MainViews& views, const Content& content);
// Each row's name follows the player's language.
void WireMinesScreen(const MainViews& views, const Content& content, Language& language);
