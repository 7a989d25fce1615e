#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Vec2.h"

#include <cstdint>
#include <string>

// A text as a back end renders it into one label: the ink is opaque here, a command fades it.
struct TextLabel {
    enum class Align { Left, Center, Right };

    std::string text;
    int pixelSize = 0;
    int wrapWidth = 0; // pixels before the command's scale; 0: breaks only at line breaks
    Align align = Align::Left;
    Color color;

    friend bool operator==(const TextLabel&, const TextLabel&) = default;
};

// A turn of a drawing: degrees clockwise about a pixel.
struct DrawTurn {
    float degrees = 0.0f;
    Vec2 pivot;

    friend bool operator==(const DrawTurn&, const DrawTurn&) = default;
};

// One step of a frame's drawing, in the target's pixels: what the painter decided a view looks
// like, and all a back end needs to draw it.
struct DrawCommand {
    enum class Kind {
        Fill,    // rect in colour
        Picture, // the source share of a picture into rect, tinted by colour
        Radial,  // the picture within a pie from the top, sweep degrees clockwise (or back)
        Text,    // the label into rect, faded by colour's alpha
    };

    Kind kind = Kind::Fill;
    std::uint64_t view = 0; // serial of the view it shows; 0 for the screen and debug labels
    Rect clip;              // drawn only within
    Rect rect;
    Rect source{0.0f, 0.0f, 1.0f, 1.0f}; // Picture: shares of the picture, {0, 0, 1, 1} all
    Color color;
    DrawTurn turn;
    std::string picture; // Picture, Radial; empty for Radial: a pie of plain colour
    float sweep = 0.0f;
    bool fromEnd = false;
    TextLabel label;
    Rect bounds; // every pixel it may touch, whole pixels, within clip

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};
