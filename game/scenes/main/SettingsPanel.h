#pragma once

#include "game/scenes/main/MainViews.h"

class Language;
class Notation;
class SoundManager;

// The settings over the screens, opened by the top bar's `OpenSettings` and closed by
// `CloseSettings`: the effects and music switches `fxButton` and `musicButton`, the notation
// switch `notationButton` (its label `sample` shows a number as it is written), and the
// language control `Language/Open`, which shows `languagePanel` with one button per language
// under `backgrounds` and its `Close`.
void BuildSettingsPanel(MainViews& views, const Content& content);
// The switches go to whichever sound manager holds the registry, so they keep working after
// a reload of the scene; the language buttons pass their index.
void WireSettingsPanel(const MainViews& views, SoundManager& sounds, Language& language,
                       Notation& notation);
