#pragma once

#include "engine/ui/Color.h"

#include <string>

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// A text label. The string keeps inline icon tags as written; the renderer splits them out.
struct Text {
    static constexpr const char* CurrencyIcon = "<sprite=0>";

    std::string text;
    float size = 48.0f;
    Color color;
    TextAlignment alignment = TextAlignment::Center;
};
