#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A particle emitter on a view. The view keeps what the content sets (the sprite-sheet frames,
// the renderer material) and counts plays; the drawing side turns each play into a burst.
struct Particles {
    std::vector<std::string> frames;
    std::string material;
    int playCount = 0;
    // Plays the drawing side has taken, burst or not; a copy takes its original's, so copied
    // plays never burst again.
    int playsTaken = 0;

    void Play() {
        ++playCount;
        ++playsAnywhere;
    }

    // Every play of every emitter: the drawing side walks the tree only when it has moved.
    static inline std::uint64_t playsAnywhere = 0;
};
