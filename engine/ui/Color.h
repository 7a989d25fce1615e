#pragma once

#include <cstdint>

// Four 8-bit channels; the default is opaque white, the neutral tint of a picture.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(const Color&, const Color&) = default;
};
