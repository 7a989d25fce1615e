#pragma once

#include "game/scenes/main/MainViews.h"

class MissionManager;
class Reincarnation;

// The missions: the panel `missions` with its `indicators` and the rows under
// `missionContainer` (copies of `missionItemTemplate`: `icon`, `leftBg`, `checkBg`, `fill`,
// `missionText`, `missionWords`, `sliderText`, `rewardText`, `checkButton` with its `tick`), and
// the top bar's lower row, the control `OpenMissions` holding `otherTopBarItems` (`banner`,
// `icon`, `mainText`, `words`, `rewardText`) and the `reincarnation` button. Needs the canvas and
// the top bar.
void BuildMissionsPanel(MainViews& views, const Content& content);
// The prestige level on the profile, `profilePrestigeText` beside the reset's badge; after the
// profile's own builder, so it lies on the profile's background.
void BuildProfilePrestige(MainViews& views);
// The reset's cover over everything, `protection`, made last.
void BuildProtection(MainViews& views, const Content& content);
// The missions control and the reincarnation popup's confirm control.
void WireMissions(const MainViews& views, MissionManager& missions, Reincarnation& reincarnation);
