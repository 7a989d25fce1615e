#pragma once

#include "engine/ui/Vec2.h"

enum class LayoutDirection { Vertical, Horizontal, Grid };

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the active children of a view one after another, so rows instantiated under a
// container line up without each caller computing positions. Vertical stacks from the top,
// Horizontal from the left, Grid fills rows of `columns` cells of cellSize from the top left.
// A child spans the free width (vertical) or height (horizontal) when its anchors stretch that
// way, and is centred otherwise; its anchored position is not used. With fitContent the view's
// own height (width for Horizontal) becomes the extent of its children.
struct LayoutGroup {
    LayoutDirection direction = LayoutDirection::Vertical;
    float spacing = 0.0f;
    Padding padding;
    Vec2 cellSize{100.0f, 100.0f};
    int columns = 1;
    bool fitContent = false;
};
