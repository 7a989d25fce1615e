#include "engine/sdl/PictureRasterizer.h"

#include "engine/sdl/Canvas.h"

SDL_Surface* PictureRasterizer::Coin(int size) {
    Canvas canvas(size, size);
    const float c = size * 0.5f;
    const float r = size * 0.47f;
    canvas.Fill(Canvas::Circle(c, c, r), Canvas::Solid({168, 110, 16, 255}));
    canvas.Fill(Canvas::Circle(c, c, r * 0.86f),
                Canvas::Vertical({255, 228, 110, 255}, {226, 160, 32, 255}, c - r, c + r));
    canvas.Stroke(Canvas::Circle(c, c, r * 0.66f), size * 0.035f,
                  Canvas::Solid({190, 130, 20, 255}));
    canvas.Fill(Canvas::Ellipse(c - r * 0.3f, c - r * 0.42f, r * 0.22f, r * 0.12f),
                Canvas::Solid({255, 250, 220, 170}));
    return canvas.ToSurface();
}
