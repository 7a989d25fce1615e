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

// Where text sits across its rect (0 left, 0.5 centre, 1 right) and down it (0 top, 1 bottom).
constexpr float HorizontalShare(TextAlignment a) {
    switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
        return 0.0f;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight:
        return 1.0f;
    default:
        return 0.5f;
    }
}
constexpr float VerticalShare(TextAlignment a) {
    switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight:
        return 0.0f;
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight:
        return 1.0f;
    default:
        return 0.5f;
    }
}

// A text label. The string keeps inline icon tags as written; the renderer splits them out.
struct Text {
    static constexpr const char* CurrencyIcon = "<sprite=0>";

    std::string text;
    float size = 48.0f;
    Color color;
    TextAlignment alignment = TextAlignment::Center;
};
