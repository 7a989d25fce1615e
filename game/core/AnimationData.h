#pragma once

#include <string>
#include <vector>

// One picture-by-picture animation, as authored with the content.
struct AnimationData {
    // Picture names in playing order, as an image shows them.
    std::vector<std::string> frames;
    // Seconds for one pass through all frames, before the caller's speed multiplier.
    float duration = 0.0f;
    // Seconds to wait before the pass starts.
    float delay = 0.0f;
    // The caller starts a new pass when one completes.
    bool isLoop = false;
};
