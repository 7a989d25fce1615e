#pragma once

#include <string>
#include <vector>

// A particle emitter on a view. The view keeps what the content sets (the sprite-sheet frames,
// the renderer material) and counts plays; the drawing side turns each play into a burst.
struct Particles {
    std::vector<std::string> frames;
    std::string material;
    int playCount = 0;

    void Play() { ++playCount; }
};
