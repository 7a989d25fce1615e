#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/Vec2.h"

// Where the reference screen lands in a front end's pixels: pixel = offset + scale * point.
struct Viewport {
    float scale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;

    // The largest 1080x1920 box centred in a target of this size; the rest is letterbox.
    static Viewport Fit(int width, int height);
    Rect ToPixels(const Rect& r) const {
        return {x + r.x * scale, y + r.y * scale, r.width * scale, r.height * scale};
    }
    Vec2 ToPixels(Vec2 p) const { return {x + p.x * scale, y + p.y * scale}; }
    Vec2 ToReference(Vec2 pixel) const { return {(pixel.x - x) / scale, (pixel.y - y) / scale}; }

    friend bool operator==(const Viewport&, const Viewport&) = default;
};
