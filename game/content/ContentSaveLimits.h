#pragma once

#include "game/content/Content.h"
#include "game/save/SaveLimits.h"

// The bounds of what the game can save with this content, for checking an imported save.
class ContentSaveLimits {
  public:
    static SaveLimits Of(const Content& content);
};
