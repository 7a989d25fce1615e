/*
 * Builds pictures by laying layers on a Canvas and converting the result to a surface. For a
 * recipe these are the filled shape, its outline, the emoji and then the text, each over the one
 * before. The emoji and text are placed by fractions of the picture's size, so the layout scales
 * with it. The caller must free the surface returned, which is null when SDL cannot create it.
 */
#include "engine/sdl/PictureRasterizer.h"

#include "engine/sdl/Canvas.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/ui/PictureRecipe.h"

#include <algorithm>

namespace {

// The recipe's shape inset by `inset` pixels on every side.
Canvas::Shape ShapeOf(const PictureRecipe& recipe, float inset) {
    const float w = recipe.width - 2.0f * inset;
    const float h = recipe.height - 2.0f * inset;
    switch (recipe.shape) {
    case PictureShape::Rect:
        return Canvas::RoundedRect(inset, inset, w, h, 0.0f);
    case PictureShape::RoundedRect:
        // The radius shrinks with the inset so that both outlines run parallel: a corner of 12
        // inset by 2 becomes 10.
        return Canvas::RoundedRect(inset, inset, w, h, std::max(0.0f, recipe.cornerRadius - inset));
    case PictureShape::Circle:
        // Half of each side serves as a radius, so a recipe that is not square gets an ellipse.
        return Canvas::Ellipse(recipe.width * 0.5f, recipe.height * 0.5f, w * 0.5f, h * 0.5f);
    case PictureShape::None:
        break;
    }
    // An empty function, which must not be called; Rasterize asks for a shape only when the recipe
    // has one.
    return nullptr;
}

// The largest size at which the text fits into w by h, from the size asked for down.
int FitTextSize(TextRenderer& text, const std::string& s, float asked, float w, float h) {
    // A positive asked size is kept, cut to whole pixels, and the loop ends on its first pass.
    // Without one the search starts at the height of the band.
    int size = asked > 0.0f ? static_cast<int>(asked) : static_cast<int>(h);
    TextRenderer::Style style;
    // Each miss takes off about a tenth in whole numbers: 40, 36, 32, 28 and so on. The search
    // gives up at 6, so a long text may still be wider than its band.
    for (; size > 6; size = size * 9 / 10) {
        style.pixelSize = size;
        const SDL_Point extent = text.Measure(s, style);
        if (asked > 0.0f || (extent.x <= w && extent.y <= h)) {
            break;
        }
    }
    return size;
}

} // namespace

SDL_Surface* PictureRasterizer::Rasterize(const PictureRecipe& recipe, TextRenderer& text) {
    Canvas canvas(recipe.width, recipe.height);
    const float w = static_cast<float>(recipe.width);
    const float h = static_cast<float>(recipe.height);
    if (recipe.shape != PictureShape::None) {
        const Canvas::Paint paint = recipe.solid()
                                        ? Canvas::Solid(recipe.top)
                                        : Canvas::Vertical(recipe.top, recipe.bottom, 0.0f, h);
        canvas.Fill(ShapeOf(recipe, 0.0f), paint);
        if (recipe.outlineWidth > 0.0f) {
            // Inside the edge, so the picture's border does not cut it.
            canvas.Stroke(ShapeOf(recipe, recipe.outlineWidth * 0.5f), recipe.outlineWidth,
                          Canvas::Solid(recipe.outlineColor));
        }
    }
    const bool both = !recipe.emoji.empty() && !recipe.text.empty();
    // With both parts in a picture 100 high, the emoji is centred at 38 with a side of up to 70
    // times emojiScale, and the text is centred at 80 in a band of 30. Text alone gets a band of
    // 60 around the middle.
    const float textBand = both ? h * 0.3f : h * 0.6f;
    if (!recipe.emoji.empty()) {
        if (SDL_Surface* glyph = text.EmojiGlyph(recipe.emoji)) {
            const float side = recipe.emojiScale * std::min(w, both ? h * 0.7f : h);
            // The width follows the glyph's own proportions: a 136 by 128 glyph drawn 64 high is
            // 68 wide.
            const float gw = side * glyph->w / std::max(glyph->h, 1);
            const float cy = both ? h * 0.38f : h * 0.5f;
            canvas.Draw(glyph, (w - gw) * 0.5f, cy - side * 0.5f, gw, side);
        }
    }
    if (!recipe.text.empty()) {
        TextRenderer::Style style;
        style.pixelSize = FitTextSize(text, recipe.text, recipe.textSize, w * 0.9f, textBand);
        style.color = {recipe.textColor.r, recipe.textColor.g, recipe.textColor.b, 255};
        style.align = TextRenderer::Align::Center;
        if (SDL_Surface* label = text.Render(recipe.text, style)) {
            const float cy = both ? h * 0.8f : h * 0.5f;
            // Drawn at its own size, so Draw takes one texel for each pixel and the letters are
            // not resampled.
            canvas.Draw(label, (w - label->w) * 0.5f, cy - label->h * 0.5f,
                        static_cast<float>(label->w), static_cast<float>(label->h));
            SDL_FreeSurface(label);
        }
    }
    return canvas.ToSurface();
}

SDL_Surface* PictureRasterizer::Coin(int size) {
    Canvas canvas(size, size);
    const float c = size * 0.5f;
    // Slightly less than half the size, which leaves room for the soft edge: at size 128 the
    // centre is 64 and the radius about 60. The later layers are fractions of this radius, from
    // the rim to the highlight at the upper left.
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
