/*
 * Uses the smaller ratio: for 2160x1920 the ratios are 2 and 1, giving scale 1 and x 540.
 */
#include "engine/ui/Viewport.h"

#include "engine/ui/ViewLayout.h"

#include <algorithm>

Viewport Viewport::Fit(int width, int height) {
    Viewport v;
    v.scale = std::min(width / ReferenceWidth, height / ReferenceHeight);
    v.x = (width - ReferenceWidth * v.scale) * 0.5f;
    v.y = (height - ReferenceHeight * v.scale) * 0.5f;
    return v;
}
