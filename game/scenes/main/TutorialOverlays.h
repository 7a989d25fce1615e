#pragma once

#include "game/scenes/main/MainViews.h"
#include "game/shell/TutorialFocus.h"

#include <vector>

class GameController;
class Tutorial;

// The tutorial's overlays under `tutorial`, one per step by position: the dims, the `frame`
// around the control the step points at, and the `bubble` with its sentence (`text`) and, on
// the steps that have one, its continue control `NextStep`; a step that asks for a purchase has
// its `waitText` and its `price`; every bubble has its `Skip`. Over the screens, under the popups.
void BuildTutorial(MainViews& views, const Content& content);
// The parts of each overlay, for the component that lays them out.
std::vector<TutorialFocus::Parts> TutorialParts(const MainViews& views);
// The overlays' continue controls and the controls the tutorial counts, in the order it teaches
// them: the first mine's tap control, its tap upgrade, its automatic upgrade and the ages button
// once the Cave is open.
void WireTutorial(const MainViews& views, Tutorial& tutorial, GameController& controller);
