#pragma once

#include <string>
#include <vector>

// A sound in memory: mono samples in -1..1 at the mixer's rate.
struct AudioClip {
    static constexpr int SampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    double length() const { return static_cast<double>(samples.size()) / SampleRate; }
};
