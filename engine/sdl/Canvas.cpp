/*
 * Draws into one float buffer of premultiplied colour, with shapes and paints given as functions
 * of a point. Fill samples the shape at pixel centres, turns the distance into coverage and hands
 * the paint's colour to Blend, or a whole run of pixels to FillRun. Both lay the new colour over
 * what the buffer holds, so later calls cover earlier ones. Stroke is a Fill of a derived shape,
 * and Draw resamples an SDL surface and ends in Blend too. ToSurface divides the alpha out again
 * and rounds to bytes, leaving the canvas as it was.
 */
#include "engine/sdl/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// The bytes are promoted to int before subtracting, so a falling channel works too: 200 to 100 at
// t = 0.25 gives 200 - 25 = 175.
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto lerp = [t](std::uint8_t u, std::uint8_t v) {
        return static_cast<std::uint8_t>(std::lround(u + (v - u) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Beyond the half pixel of the edge band by this much a distance is surely outside or inside,
// whatever its rounding.
constexpr float EdgeMargin = 1.0f / 16.0f;

// How many pixels from one at this distance, itself included, lie on its side of the edge band
// along a row: a distance changes by at most the way moved. 0 inside the band.
int SameSideRun(float distance) {
    // At distance 10 this is 9.4375 and the run is 10 pixels: the last lies 9 further on, still at
    // least 1 from the edge.
    const float clear = std::abs(distance) - 0.5f - EdgeMargin;
    // Negated so that a NaN distance also returns 0 and does not reach the cast to int.
    if (!(clear >= 0.0f)) {
        return 0;
    }
    // The cap keeps huge distances, such as Polygon's 1e9, within int, also after Fill adds x.
    return clear >= 1e6f ? 1000000 : 1 + static_cast<int>(clear);
}

// lround of a channel value from 0 to 255: a float and a half are exact in a double.
std::uint32_t Rounded(float value) {
    return static_cast<std::uint32_t>(static_cast<double>(value) + 0.5);
}

} // namespace

// The buffer is sized from the clamped members, not the parameters of the same names: 0 by 5
// becomes 1 by 5, with 20 floats.
Canvas::Canvas(int width, int height)
    : width(std::max(width, 1)), height(std::max(height, 1)),
      pixels(static_cast<std::size_t>(this->width) * this->height * 4, 0.0f) {}

// There is no bounds check here, so callers clip x and y to the canvas first.
void Canvas::Blend(int x, int y, Color color, float coverage) {
    const float a = color.a / 255.0f * coverage;
    if (a <= 0.0f) {
        return;
    }
    float* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    const float keep = 1.0f - a;
    p[0] = color.r / 255.0f * a + p[0] * keep;
    p[1] = color.g / 255.0f * a + p[1] * keep;
    p[2] = color.b / 255.0f * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::FillRun(int x0, int x1, int y, const Paint& paint, float py) {
    // One colour, asked at x = 0, serves the whole run, so a paint that varies with x must leave
    // alongRows false.
    if (paint.alongRows) {
        // Blend's sums at full coverage, their colour terms taken once.
        const Color color = paint.at(0.0f, py);
        const float a = color.a / 255.0f * 1.0f;
        if (a <= 0.0f) {
            return;
        }
        const float keep = 1.0f - a;
        const float r = color.r / 255.0f * a;
        const float g = color.g / 255.0f * a;
        const float b = color.b / 255.0f * a;
        float* p = &pixels[(static_cast<std::size_t>(y) * width + x0) * 4];
        for (int x = x0; x < x1; ++x, p += 4) {
            p[0] = r + p[0] * keep;
            p[1] = g + p[1] * keep;
            p[2] = b + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
        return;
    }
    for (int x = x0; x < x1; ++x) {
        Blend(x, y, paint.at(x + 0.5f, py), 1.0f);
    }
}

// Row by row, the shape asked only at the edges: from each pixel it asks, the distance tells
// how far the row runs on wholly inside or wholly outside, and such a run is filled or skipped
// at once. The pixels come out as if every one had been asked.
void Canvas::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height; ++y) {
        const float py = y + 0.5f;
        // For a circle of radius 20 around (50, 50), row 49 skips 29 pixels at once from x = 0,
        // then asks 29 and 30 singly, for coverages of 0 and about 0.99.
        for (int x = 0; x < width;) {
            const float px = x + 0.5f;
            const float distance = shape(px, py);
            const int run = SameSideRun(distance);
            if (run > 0) {
                const int end = std::min(width, x + run);
                if (distance < 0.0f) {
                    FillRun(x, end, y, paint, py);
                }
                x = end;
                continue;
            }
            const float coverage = Coverage(distance);
            if (coverage > 0.0f) {
                Blend(x, y, paint.at(px, py), coverage);
            }
            ++x;
        }
    }
}

void Canvas::Stroke(const Shape& shape, float lineWidth, const Paint& paint) {
    const float half = lineWidth * 0.5f;
    Fill([&shape, half](float x, float y) { return std::abs(shape(x, y)) - half; }, paint);
}

void Canvas::Draw(SDL_Surface* picture, float x, float y, float w, float h) {
    if (picture == nullptr || w <= 0.0f || h <= 0.0f) {
        return;
    }
    // The copy has a known 32-bit layout, which texel's shifts rely on; it is freed at the end.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (src == nullptr) {
        return;
    }
    SDL_LockSurface(src);
    // The rect is widened to whole pixels and clipped to the canvas, since Blend does not check.
    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(y + h)));
    const auto texel = [src](int sx, int sy) {
        // Box samples that fall outside the picture repeat its border.
        sx = std::clamp(sx, 0, src->w - 1);
        sy = std::clamp(sy, 0, src->h - 1);
        const auto* row = static_cast<const std::uint8_t*>(src->pixels) + sy * src->pitch;
        const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[sx];
        return Color{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                     static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 24)};
    };
    // Box-filtered when shrinking, so a large emoji glyph stays smooth at badge size.
    const float stepX = src->w / w;
    const float stepY = src->h / h;
    // Shrinking 128 texels to 32 pixels gives a step of 4 and averages 4 by 4 texels; enlarging
    // gives a step below 1 and takes a single texel.
    const int spanX = std::max(1, static_cast<int>(stepX));
    const int spanY = std::max(1, static_cast<int>(stepY));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const int sx = static_cast<int>((px - x) * stepX);
            const int sy = static_cast<int>((py - y) * stepY);
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < spanY; ++j) {
                for (int i = 0; i < spanX; ++i) {
                    const Color c = texel(sx + i, sy + j);
                    // Colours are weighted by alpha so that transparent texels do not tint the
                    // mean: an opaque red one beside a clear one gives full red at coverage 0.5.
                    const float ca = c.a / 255.0f;
                    r += c.r * ca;
                    g += c.g * ca;
                    b += c.b * ca;
                    a += ca;
                }
            }
            if (a <= 0.0f) {
                continue;
            }
            const float n = static_cast<float>(spanX * spanY);
            const Color mean{static_cast<std::uint8_t>(Rounded(r / a)),
                             static_cast<std::uint8_t>(Rounded(g / a)),
                             static_cast<std::uint8_t>(Rounded(b / a)), 255};
            Blend(px, py, mean, a / n);
        }
    }
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
}

SDL_Surface* Canvas::ToSurface() const {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) {
        return nullptr;
    }
    SDL_LockSurface(out);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                     y * out->pitch);
        for (int x = 0; x < width; ++x) {
            const float* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const float a = p[3];
            if (a <= 0.0f) {
                row[x] = 0; // what the sums below give an empty pixel
                continue;
            }
            // Back to straight alpha: 0.25 at alpha 0.5 becomes 0.5, stored as 128. The clamp
            // absorbs rounding that lands just above 1.
            const auto channel = [a](float v) {
                return Rounded(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255.0f);
            };
            const auto alpha = Rounded(std::clamp(a, 0.0f, 1.0f) * 255.0f);
            row[x] = alpha << 24 | channel(p[0]) << 16 | channel(p[1]) << 8 | channel(p[2]);
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

Canvas::Shape Canvas::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// An estimate, not the true distance: scaling by the smaller radius keeps it from changing faster
// than the way moved. With radii 40 and 10, a point 60 along the long axis gets 5, though it is 20
// from the edge.
Canvas::Shape Canvas::Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (k - 1.0f) * std::min(rx, ry);
    };
}

Canvas::Shape Canvas::RoundedRect(float x, float y, float w, float h, float radius) {
    // Beyond half the shorter side the inner box would turn negative: 100 by 40 with radius 30 is
    // held to 20 and becomes a pill.
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f;
    const float cy = y + h * 0.5f;
    const float hx = w * 0.5f - radius;
    const float hy = h * 0.5f - radius;
    return [=](float px, float py) {
        const float qx = std::abs(px - cx) - hx;
        const float qy = std::abs(py - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Canvas::Shape Canvas::Polygon(std::vector<Point> points) {
    return [points = std::move(points)](float x, float y) {
        if (points.size() < 3) {
            return 1e9f;
        }
        float best = 1e18f;
        bool inside = false;
        // j trails i by one point and starts at the last, so the closing edge is included.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point a = points[j];
            const Point b = points[i];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float wx = x - a.x, wy = y - a.y;
            // The nearest point of the edge, as a fraction of its length. The floor on the divisor
            // lets two equal points count as a single one.
            const float t =
                std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-9f), 0.0f, 1.0f);
            const float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
            // Even-odd crossing count for the sign.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) {
                // The division by ey was sound: the ends lie on different sides of y, so ey is not
                // zero.
                inside = !inside;
            }
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

Canvas::Paint Canvas::Solid(Color color) {
    return {[color](float, float) { return color; }, true};
}

// The floor on the span turns y0 equal to y1 into a hard step instead of a division by zero.
Canvas::Paint Canvas::Vertical(Color from, Color to, float y0, float y1) {
    return {[=](float, float y) { return Mix(from, to, (y - y0) / std::max(y1 - y0, 1e-6f)); },
            true};
}

// alongRows stays false, so FillRun asks for the colour at each pixel.
Canvas::Paint Canvas::Horizontal(Color from, Color to, float x0, float x1) {
    return {[=](float x, float) { return Mix(from, to, (x - x0) / std::max(x1 - x0, 1e-6f)); }};
}

Canvas::Paint Canvas::Radial(Color inner, Color outer, float cx, float cy, float r) {
    return {[=](float x, float y) {
        return Mix(inner, outer, std::hypot(x - cx, y - cy) / std::max(r, 1e-6f));
    }};
}
