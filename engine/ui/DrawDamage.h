#pragma once

#include "engine/ui/DrawCommand.h"
#include "engine/ui/Rect.h"

#include <vector>

// The pixels that differ between two frames' commands: those of every command that came, went,
// changed or moved in the drawing order, as a few whole-pixel rects that do not overlap much.
std::vector<Rect> DrawDamage(const std::vector<DrawCommand>& before,
                             const std::vector<DrawCommand>& after);

// Whole pixels covering r.
Rect WholePixels(const Rect& r);
Rect Intersection(const Rect& a, const Rect& b);
Rect Union(const Rect& a, const Rect& b);
bool Overlaps(const Rect& a, const Rect& b);
