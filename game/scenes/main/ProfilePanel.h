#pragma once

#include "game/scenes/main/MainViews.h"

// The profile under `profile`: the avatar dressed in what is worn (`head`, `top`, `bottom`
// over its face), the worn head's badge `profileHead`, one slot button per body slot
// (`ToggleMenu0` to `ToggleMenu2`, showing `activeHead`, `activeTop`, `activeBottom`), and the
// three menus `headMenu`, `topMenu`, `bottomMenu`, each a grid of cells under its container.
// The cell template is `ClothesManager/itemTemplate`.
void BuildProfilePanel(MainViews& views, const Content& content);
// The slot buttons open their menus.
void WireProfilePanel(const MainViews& views, ClothesManager& clothes);
