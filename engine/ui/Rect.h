#pragma once

#include "engine/ui/Vec2.h"

// An axis-aligned rectangle: its corner with the smallest coordinates, and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so a tap on the border of a button still lands.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};
