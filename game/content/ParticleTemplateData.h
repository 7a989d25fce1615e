#pragma once

#include <string>
#include <vector>

// A particle emitter the mines instantiate: its sprite-sheet frames and renderer material.
struct ParticleTemplateData {
    std::string name;
    std::vector<std::string> frames;
    std::string material;
};
