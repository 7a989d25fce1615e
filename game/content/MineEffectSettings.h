#pragma once

#include "game/content/ParticleTemplateData.h"

#include <vector>

// Effect settings shared by every mine.
struct MineEffectSettings {
    // Tap bursts picked by MineData::particleIndex; the last entry is the floating text.
    std::vector<ParticleTemplateData> particleTemplates;
    float autoAnimValue = 60.0f;
    float autoAnimTime = 0.6f;
    float doubledAnimValue = 80.0f;
    float doubledAnimTime = 0.3f;
    float doubledAnimHangTime = 0.8f;
};
