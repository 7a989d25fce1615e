#pragma once

#include "game/scenes/main/MainViews.h"
#include "game/shell/SaveNotice.h"

// The save notice `saveNotice` over the bottom of the screens: its title (`saveFailedTitle` or
// `keptAsideTitle`), the file and reason `saveNoticeDetail`, and `saveNoticeClose`. Hidden
// until the store has a problem to tell.
SaveNotice::Views BuildSaveNotice(MainViews& views, const Content& content);
