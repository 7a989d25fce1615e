#pragma once

#include "game/scenes/main/MainViews.h"

// The wheel of fortune under `wheel`: the tickets held (`ticketText`) and, under
// `WheelManager`, the turning `wheel` with its six slot pictures `rewardImages/0` to
// `rewardImages/5`, the pointer at its top and the `TurnWheel` control over its middle.
void BuildWheelPanel(MainViews& views, const Content& content);
