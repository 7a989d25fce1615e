#include "engine/ui/Viewport.h"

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

// A press in the letterbox lands outside the reference screen; one on it lands where it is drawn.
TEST(Viewport, TurnsPixelsBackIntoReferencePoints) {
    const Viewport v = Viewport::Fit(1170, 2532); // a phone at three pixels a point
    const Vec2 drawn = v.ToPixels(Vec2{540.0f, 960.0f});
    EXPECT_FLOAT_EQ(v.ToReference(drawn).x, 540.0f);
    EXPECT_FLOAT_EQ(v.ToReference(drawn).y, 960.0f);
    EXPECT_LT(v.ToReference({585.0f, 10.0f}).y, 0.0f);
}

} // namespace
