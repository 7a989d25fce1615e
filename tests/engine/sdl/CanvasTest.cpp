/*
 * Checks Canvas against a slow reference that evaluates the shape at the centre of every pixel.
 * Both get the same fill and the same outline over it, and the results are compared as packed
 * 32-bit pixels with no tolerance. Any shortcut Canvas takes along a row must therefore leave each
 * pixel exactly as the full calculation gives it.
 */
#include "engine/sdl/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Every pixel asked: the shape's coverage at its centre, blended premultiplied over what is
// there, then turned into straight alpha.
class EveryPixel {
  public:
    // The pixels start at zero, which is fully transparent. Widening before the multiplication
    // keeps the size from overflowing int.
    EveryPixel(int width, int height)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height * 4) {}

    void Fill(const Canvas::Shape& shape, const Canvas::Paint& paint) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float px = x + 0.5f;
                const float py = y + 0.5f;
                // The shape gives a distance from its edge, negative inside, and the edge is
                // softened over one pixel: -0.5 or less is fully covered, 0 is half covered, 0.25
                // gives 0.25, and 0.5 or more gives nothing.
                const float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
                const Color color = paint.at(px, py);
                const float a = color.a / 255.0f * coverage;
                if (a <= 0.0f) {
                    continue;
                }
                float* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                // What was there keeps the share the new colour leaves free: under a paint of
                // alpha 130 at full coverage that is 1 - 130/255, about 0.49.
                const float keep = 1.0f - a;
                p[0] = color.r / 255.0f * a + p[0] * keep;
                p[1] = color.g / 255.0f * a + p[1] * keep;
                p[2] = color.b / 255.0f * a + p[2] * keep;
                p[3] = a + p[3] * keep;
            }
        }
    }

    std::uint32_t At(int x, int y) const {
        const float* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        // Colours are stored multiplied by alpha, so they are divided by it here: red 0.25 at
        // alpha 0.5 is 0.5 again, rounded to 128. An untouched pixel has alpha 0 and skips the
        // division, giving 0.
        const float a = p[3];
        const auto channel = [a](float v) {
            return static_cast<std::uint32_t>(
                std::lround(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255.0f));
        };
        const auto alpha =
            static_cast<std::uint32_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        // Packed with alpha in the top byte, then red, green and blue, to be compared with the
        // whole word PixelOf reads.
        return alpha << 24 | channel(p[0]) << 16 | channel(p[1]) << 8 | channel(p[2]);
    }

  private:
    int width;
    int height;
    std::vector<float> pixels;
};

// The pitch is in bytes and may be more than width * 4, so the row is found by bytes before it is
// read as 32-bit pixels.
std::uint32_t PixelOf(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

} // namespace

TEST(CanvasTest, RowsAskedAtTheEdgesGiveThePixelsOfAskingEveryOne) {
    constexpr int W = 97;
    constexpr int H = 61;
    const Color red{220, 40, 30, 255};
    const Color glass{20, 90, 240, 130};
    struct Case {
        std::string name;
        Canvas::Shape shape;
        Canvas::Paint paint;
    };
    // Large and tiny, round and square, half off the canvas, thin rings, and paints that
    // change along a row as well as down it.
    const Case cases[] = {
        {"circle", Canvas::Circle(48.3f, 30.1f, 27.0f), Canvas::Solid(red)},
        {"tiny circle", Canvas::Circle(10.0f, 10.0f, 0.7f), Canvas::Solid(glass)},
        {"ellipse", Canvas::Ellipse(48.5f, 30.5f, 46.0f, 12.5f),
         Canvas::Vertical(red, glass, 0.0f, H)},
        {"rounded rect", Canvas::RoundedRect(3.2f, 4.7f, 88.0f, 50.0f, 14.0f),
         Canvas::Vertical(glass, red, 10.0f, 40.0f)},
        {"rect past the edges", Canvas::RoundedRect(-20.0f, 30.0f, 200.0f, 80.0f, 0.0f),
         Canvas::Solid(glass)},
        {"polygon", Canvas::Polygon({{5.0f, 55.0f}, {50.0f, 2.0f}, {92.0f, 58.0f}}),
         Canvas::Horizontal(red, glass, 0.0f, W)},
        {"radial", Canvas::Circle(20.0f, 40.0f, 35.0f),
         Canvas::Radial(glass, red, 20.0f, 40.0f, 35.0f)},
    };
    for (const Case& c : cases) {
        Canvas canvas(W, H);
        EveryPixel reference(W, H);
        // A fill, then a ring over it, as pictures with an outline are made.
        canvas.Fill(c.shape, c.paint);
        reference.Fill(c.shape, c.paint);
        canvas.Stroke(c.shape, 3.0f, Canvas::Solid(glass));
        const Canvas::Shape& shape = c.shape;
        // A stroke 3 wide is centred on the edge: the absolute distance less 1.5 is negative
        // within 1.5 pixels on either side. At distance 2 it gives 0.5, which is no coverage.
        reference.Fill([&shape](float x, float y) { return std::abs(shape(x, y)) - 1.5f; },
                       Canvas::Solid(glass));
        const SurfacePtr surface(canvas.ToSurface(), SDL_FreeSurface);
        // Stops before PixelOf would read through a null surface.
        ASSERT_NE(surface, nullptr);
        // Counted rather than checked one by one, so a broken shape gives one failure with its
        // name instead of up to 97 * 61 = 5917.
        int differing = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                differing += PixelOf(surface.get(), x, y) != reference.At(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}
