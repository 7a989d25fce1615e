#include "engine/sdl/ViewDrawer.h"

#include <gtest/gtest.h>

namespace {

// Any window shows the whole portrait screen, centred, the rest letterboxed.
TEST(Viewport, FitsTheReferenceScreenCentredInAnyWindow) {
    const struct {
        int width, height;
        float scale, x, y;
    } cases[] = {
        {540, 960, 0.5f, 0.0f, 0.0f},       // the same shape
        {900, 600, 0.3125f, 281.25f, 0.0f}, // landscape: bars left and right
        {1080, 2400, 1.0f, 0.0f, 240.0f},   // taller: bars above and below
    };
    for (const auto& c : cases) {
        const Viewport v = Viewport::Fit(c.width, c.height);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.x, c.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.width << "x" << c.height;
    }
}

} // namespace
