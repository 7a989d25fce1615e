#pragma once

#include "engine/ui/Color.h"

#include <SDL.h>
#include <functional>
#include <vector>

// A small software canvas for making pictures: shapes are signed distance functions (negative
// inside, in pixels, never changing faster than the distance moved), so every edge comes out
// anti-aliased; paints colour each pixel. Colours are kept premultiplied while drawing.
class Canvas {
  public:
    using Shape = std::function<float(float x, float y)>;
    struct Paint {
        std::function<Color(float x, float y)> at;
        // The colour depends on y alone: a row takes it once.
        bool alongRows = false;
    };
    struct Point {
        float x;
        float y;
    };

    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    void Fill(const Shape& shape, const Paint& paint);
    // A line of this width centred on the shape's edge.
    void Stroke(const Shape& shape, float lineWidth, const Paint& paint);
    // Lays an ARGB surface over the canvas, scaled into the rect.
    void Draw(SDL_Surface* picture, float x, float y, float w, float h);
    // A new ARGB8888 surface, straight (not premultiplied) alpha.
    SDL_Surface* ToSurface() const;

    static Shape Circle(float cx, float cy, float r);
    static Shape Ellipse(float cx, float cy, float rx, float ry);
    static Shape RoundedRect(float x, float y, float w, float h, float radius);
    static Shape Polygon(std::vector<Point> points);

    static Paint Solid(Color color);
    // From `from` at y0 to `to` at y1 (x0, x1 for Horizontal), held beyond.
    static Paint Vertical(Color from, Color to, float y0, float y1);
    static Paint Horizontal(Color from, Color to, float x0, float x1);
    // From `inner` at the centre to `outer` at radius r.
    static Paint Radial(Color inner, Color outer, float cx, float cy, float r);

  private:
    void Blend(int x, int y, Color color, float coverage);
    // Blends a whole covered run of one row, x0 to x1 excluded.
    void FillRun(int x0, int x1, int y, const Paint& paint, float py);

    int width;
    int height;
    std::vector<float> pixels; // premultiplied r, g, b, a in 0..1
};
