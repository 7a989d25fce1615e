#pragma once

#include "game/scenes/main/MainViews.h"

class Language;
class Statistics;

// The statistics page over the screens, `statistics`: a row per count with its value in this run
// (`run`) and in all (`all`), then the best time to each age (`ages/N/time`); opened from the
// profile's `OpenStatistics`, closed by `CloseStatistics`. Needs the canvas and the profile.
void BuildStatisticsPanel(MainViews& views, const Content& content);
// The page's controls and its ages' names, and every tap on a mine counted.
void WireStatistics(const MainViews& views, const Content& content, Statistics& statistics,
                    Language& language);
