#pragma once

#include "game/scenes/main/MainViews.h"

class RewardOpener;

// The reward opener over the panels and the menu, under `RewardOpener`: the panel itself
// (hidden until a chest or a prize opens), the cells under `rewardContainer` made from
// `RewardOpener/itemTemplate` (`itemImage`, `quantity`) and its `collect` control.
void BuildRewardPanel(MainViews& views, const Content& content);
void WireRewardPanel(const MainViews& views, RewardOpener& opener);
