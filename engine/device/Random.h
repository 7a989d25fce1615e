#pragma once

#include <cstdint>
#include <random>

// The game's one source of chance, seeded so a run can be replayed. The draws are our own
// arithmetic on the standard Mersenne Twister, whose output is fixed, so a seed gives the same
// numbers with every standard library.
class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) { Seed(seed); }

    void Seed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, max); min when the range is empty.
    float Range(float min, float max);
    // Uniform in [0, 1).
    float Value();

  private:
    std::mt19937 engine_;
    std::uint32_t seed_ = 0;
};
