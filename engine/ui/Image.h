#pragma once

#include "engine/ui/Color.h"

#include <string>

enum class FillMethod { Horizontal, Vertical, Radial };

// A picture drawn over the view's rect, tinted by colour. The fill amount (0..1) shows that
// share of it: from the left, from the bottom, or clockwise from the top (radial);
// fillFromEnd starts from the right, the top, or turns anticlockwise.
struct Image {
    std::string picture;
    Color color;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;
    // A raycast target catches presses over its rect: its own button gets them, and nothing
    // beneath does. Decorations laid over controls turn it off.
    bool raycastTarget = true;
};
