#pragma once

#include "engine/ui/Vec2.h"

// Where a view sits in its parent. Anchors are fractions of the parent's rect (0,0 bottom left,
// 1,1 top right); the pivot is a fraction of the view's own rect. The anchored position moves
// the pivot from its anchor point, y up. sizeDelta is the size beyond the anchor box: the whole
// size when both anchors of an axis are equal, a margin when they stretch.
struct RectLayout {
    Vec2 anchorMin{0.0f, 0.0f};
    Vec2 anchorMax{1.0f, 1.0f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{};

    bool StretchesX() const { return anchorMin.x != anchorMax.x; }
    bool StretchesY() const { return anchorMin.y != anchorMax.y; }
};
