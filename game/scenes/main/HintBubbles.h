#pragma once

#include "game/scenes/main/MainViews.h"

// The one-time hints under `hints`, one bubble each, named by the hint's id, with its sentence
// (`text`); hidden, over the screens, the panels and the popups, and letting every press through.
void BuildHints(MainViews& views, const Content& content);
