#include "engine/device/Random.h"

#include <cstdint>

void Random::Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejects the top of the 32-bit range that would favour the low values.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 32) % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) {
        draw = engine_();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    const float value = min + (max - min) * Value();
    return value < max ? value : min;
}
