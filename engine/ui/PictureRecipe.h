#pragma once

#include "engine/ui/Color.h"

#include <string>

enum class PictureShape { None, Rect, RoundedRect, Circle };

// How one of the game's pictures is drawn, once, at start: a shape filled with a solid colour
// or a vertical gradient, an optional outline, and an optional colour emoji and short text
// centred on it. Sizes are in pixels of the picture; views scale it to their rect.
struct PictureRecipe {
    std::string name;
    int width = 128;
    int height = 128;
    PictureShape shape = PictureShape::RoundedRect;
    float cornerRadius = 24.0f; // rounded rects only
    // The background runs from top to bottom; equal colours make it solid.
    Color top;
    Color bottom;
    float outlineWidth = 0.0f; // 0: no outline
    Color outlineColor{0, 0, 0, 255};
    std::string emoji;       // one emoji, UTF-8; empty for none
    float emojiScale = 0.7f; // of the smaller side
    std::string text;        // a few characters; empty for none
    Color textColor{0, 0, 0, 255};
    float textSize = 0.0f; // pixels; 0 fits the text to the picture

    void SetSolid(Color color) { top = bottom = color; }
    bool solid() const { return top == bottom; }
};
