/*
 * Paints a view tree, its particles and the debug labels onto the canvas. Draw fits the viewport
 * first, because every later step converts reference rects to pixels through it; each shown view
 * then draws its image, text and particles under its own clip. Pictures are found by name, while
 * text goes through a cache of labels stamped with the frame counter, which Forget prunes once the
 * frame is drawn.
 */
#include "engine/web/WebViewDrawer.h"

#include "engine/ui/PictureBook.h"
#include "engine/ui/View.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr long LabelKeepFrames = 120;
constexpr Color Letterbox{0, 0, 0, 255};
constexpr Color Screen{22, 26, 36, 255};

// Scales only the alpha, clamped before rounding so it fits a byte: 128 at 0.5 gives 64.
Color Faded(Color c, float alpha) {
    c.a = static_cast<std::uint8_t>(std::lround(std::clamp(c.a * alpha, 0.0f, 255.0f)));
    return c;
}

WebCanvas::Align AlignOf(TextAlignment a) {
    const float share = HorizontalShare(a);
    return share == 0.0f   ? WebCanvas::Align::Left
           : share == 1.0f ? WebCanvas::Align::Right
                           : WebCanvas::Align::Center;
}

} // namespace

WebViewDrawer::WebViewDrawer(const PictureBook& book) : coin(canvas.MakeCoin(128)) {
    for (const PictureRecipe& recipe : book.recipes()) {
        // If two recipes share a name the later one wins, and the earlier image is freed before
        // its id is overwritten.
        canvas.Free(pictures[recipe.name]);
        pictures[recipe.name] = canvas.MakePicture(recipe);
    }
}

WebViewDrawer::~WebViewDrawer() {
    for (auto& [name, image] : pictures) {
        canvas.Free(image);
    }
    for (auto& [key, label] : labels) {
        canvas.Free(label.image);
    }
    canvas.Free(coin);
}

Viewport WebViewDrawer::Draw(const Frame& shown) {
    const WebCanvas::Size size = canvas.Begin();
    viewport = Viewport::Fit(size.width, size.height);
    ++frame;
    const Rect screen = viewport.ToPixels(Rect{0, 0, ReferenceWidth, ReferenceHeight});
    canvas.Fill({0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}, Letterbox);
    canvas.Fill(screen, Screen);
    if (shown.root != nullptr) {
        ForEachShown(*shown.root,
                     [this, &shown](const ShownView& view) { DrawShown(view, shown.particles); });
    }
    // Debug labels are bounded by the whole reference screen, not by a view's draw area.
    canvas.Clip(screen);
    if (shown.debugText != nullptr) {
        for (const DebugText::Label& label : shown.debugText->labels()) {
            // DrawText never reads the view pointer, so a label needs only a rect and a pivot.
            ShownView at;
            at.screenRect = {label.x, label.y, label.width, label.height};
            at.screenPivot = at.screenRect.Center();
            DrawText(at, label.text, label.fontSize, label.color, TextAlignment::TopLeft);
        }
    }
    canvas.End();
    // Runs after drawing, when every label used in this frame already carries its number.
    Forget();
    return viewport;
}

void WebViewDrawer::DrawShown(const ShownView& shown, const ParticleBursts* particles) {
    canvas.Clip(viewport.ToPixels(shown.DrawArea()));
    const View& view = *shown.view;
    if (view.image) {
        DrawImage(shown, *view.image);
    }
    if (view.text) {
        DrawText(shown, view.text->text, view.text->size, view.text->color, view.text->alignment);
    }
    if (view.particles && particles != nullptr) {
        DrawParticles(shown, *particles);
    }
}

WebCanvas::Turn WebViewDrawer::TurnOf(const ShownView& shown) const {
    // Turn counts clockwise and the view's rotation the other way, hence the sign. The pivot is
    // the whole view's, so a partly filled image still turns about the same point.
    return {-shown.rotation, viewport.ToPixels(shown.screenPivot)};
}

void WebViewDrawer::DrawImage(const ShownView& shown, const Image& image) {
    const Color tint = Faded(image.color, shown.alpha);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (tint.a == 0 || fill <= 0.0f) {
        return;
    }
    Rect dst = viewport.ToPixels(shown.screenRect);
    const WebCanvas::ImageId picture = Picture(image.picture);
    if (picture == WebCanvas::NoImage) {
        // A plain colour, like the desktop's white pixel tinted.
        if (image.fillMethod == FillMethod::Horizontal && fill < 1.0f) {
            // The shift needs the full width, so it comes before the width is cut. At x 10, width
            // 200 and fill 0.25 from the end, x becomes 160 and the width 50.
            dst.x += image.fillFromEnd ? dst.width * (1.0f - fill) : 0.0f;
            dst.width *= fill;
        } else if (image.fillMethod == FillMethod::Vertical && fill < 1.0f) {
            // Pixel y grows downwards, so filling from the start means from the bottom and moves
            // the top edge down.
            dst.y += image.fillFromEnd ? 0.0f : dst.height * (1.0f - fill);
            dst.height *= fill;
        }
        canvas.Fill(dst, tint, TurnOf(shown));
        return;
    }
    if (image.fillMethod == FillMethod::Radial && fill < 1.0f) {
        // A quarter fill gives a pie of 90 degrees.
        canvas.DrawRadial(picture, dst, tint, TurnOf(shown), fill * 360.0f, image.fillFromEnd);
        return;
    }
    // The source rect in shares of the picture; canvas.js scales it to the picture's size.
    Rect src{0, 0, 1, 1};
    // Source and destination are cut by the same share, so the picture is uncovered rather than
    // squeezed.
    if (image.fillMethod == FillMethod::Horizontal && fill < 1.0f) {
        src.width = fill;
        if (image.fillFromEnd) {
            src.x = 1.0f - fill;
            dst.x += dst.width * (1.0f - fill);
        }
        dst.width *= fill;
    } else if (image.fillMethod == FillMethod::Vertical && fill < 1.0f) {
        src.height = fill;
        if (!image.fillFromEnd) { // from the bottom up
            // At fill 0.25 this takes the lowest quarter of the picture, from 0.75 to 1, into the
            // lowest quarter of the rect.
            src.y = 1.0f - fill;
            dst.y += dst.height * (1.0f - fill);
        }
        dst.height *= fill;
    }
    canvas.Draw(picture, src, dst, tint, TurnOf(shown));
}

void WebViewDrawer::DrawText(const ShownView& shown, const std::string& text, float size,
                             Color color, TextAlignment alignment) {
    const float scale = std::abs(shown.scale.x);
    const Color ink = Faded(color, shown.alpha);
    // Besides skipping invisible text, this keeps a zero scale out of the division below.
    if (text.empty() || ink.a == 0 || scale <= 0.0f || size <= 0.0f) {
        return;
    }
    const Rect rect = viewport.ToPixels(shown.screenRect);
    // The view's own scale is left out of the label's size and applied when drawing, so a view
    // that grows or shrinks keeps the same font size in the cache key.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * viewport.scale)));
    // Wrapping is measured before the view's scale: a rect 300 pixels wide at scale 1.5 wraps at
    // 200, and a label 180 wide is then drawn 270 wide.
    const int wrap = std::max(0, static_cast<int>(std::floor(rect.width / scale)));
    // The label is made opaque and faded only when drawn, so fading text reuses one label instead
    // of making a new one at each alpha.
    const Label* label =
        LabelFor(text, pixelSize, wrap, AlignOf(alignment), {color.r, color.g, color.b, 255});
    if (label == nullptr) {
        return;
    }
    const float w = label->size.width * scale;
    const float h = label->size.height * std::abs(shown.scale.y);
    // The share divides the spare room: 30 spare pixels at share 0.5 put 15 before the text. A
    // label larger than its rect gives negative room and overhangs by the same shares.
    const Rect dst{rect.x + (rect.width - w) * HorizontalShare(alignment),
                   rect.y + (rect.height - h) * VerticalShare(alignment), w, h};
    canvas.Draw(label->image, {0, 0, 1, 1}, dst, {255, 255, 255, ink.a}, TurnOf(shown));
}

void WebViewDrawer::DrawParticles(const ShownView& shown, const ParticleBursts& bursts) {
    const Particles& part = *shown.view->particles;
    const Vec2 centre = shown.screenRect.Center();
    for (const ParticleBursts::Quad& quad : bursts.QuadsOf(*shown.view)) {
        const float size = quad.size * std::abs(shown.scale.x);
        // Offsets point up while y grows down, so y is subtracted. With centre (100, 100), offset
        // (10, 20) and size 8, the corner is (106, 76).
        const Rect dst =
            viewport.ToPixels(Rect{centre.x + quad.offset.x - size * 0.5f,
                                   centre.y - quad.offset.y - size * 0.5f, size, size});
        const auto alpha = static_cast<std::uint8_t>(
            std::lround(std::clamp(255.0f * shown.alpha * quad.alpha, 0.0f, 255.0f)));
        if (part.frames.empty()) {
            // Without frames a burst is warm sparks.
            canvas.Fill(dst, {255, 220, 120, alpha});
            continue;
        }
        // The remainder wraps the frame number into the list: frame 5 of 4 names picks entry 1.
        const std::string& name =
            part.frames[static_cast<std::size_t>(quad.frame) % part.frames.size()];
        const WebCanvas::ImageId picture = Picture(name);
        if (picture == WebCanvas::NoImage) {
            canvas.Fill(dst, {255, 255, 255, alpha});
        } else {
            canvas.Draw(picture, {0, 0, 1, 1}, dst, {255, 255, 255, alpha}, {});
        }
    }
}

WebCanvas::ImageId WebViewDrawer::Picture(const std::string& name) {
    if (name.empty()) {
        return WebCanvas::NoImage;
    }
    const auto found = pictures.find(name);
    if (found == pictures.end()) {
        std::fprintf(stderr, "draw: no picture named '%s'\n", name.c_str());
        // Storing NoImage makes later lookups succeed, so the message isn't repeated every frame.
        // Callers then draw a plain colour instead.
        pictures[name] = WebCanvas::NoImage; // said once
        return WebCanvas::NoImage;
    }
    return found->second;
}

const WebViewDrawer::Label* WebViewDrawer::LabelFor(const std::string& text, int pixelSize,
                                                    int wrapWidth, WebCanvas::Align align,
                                                    Color color) {
    // Everything that shapes the label is in the key, except alpha, which DrawText always passes
    // as 255. The colour is packed into one number: {255, 220, 120} becomes 16768120.
    const std::string key = text + '\x1f' + std::to_string(pixelSize) + ',' +
                            std::to_string(wrapWidth) + ',' +
                            std::to_string(static_cast<int>(align)) + ',' +
                            std::to_string(color.r << 16 | color.g << 8 | color.b);
    auto found = labels.find(key);
    if (found == labels.end()) {
        Label label;
        label.image = canvas.MakeText(text, pixelSize, wrapWidth, align, color, coin, label.size);
        // Text that draws nothing is stored too, so it isn't made again each frame. Map entries
        // stay in place when others are added, so the returned pointer holds until Forget erases
        // the label.
        found = labels.emplace(key, label).first;
    }
    found->second.lastUsed = frame;
    return found->second.image != WebCanvas::NoImage ? &found->second : nullptr;
}

void WebViewDrawer::Forget() {
    for (auto it = labels.begin(); it != labels.end();) {
        // A label last drawn in frame 10 survives through frame 130 and is freed in frame 131.
        if (frame - it->second.lastUsed > LabelKeepFrames) {
            canvas.Free(it->second.image);
            it = labels.erase(it);
        } else {
            ++it;
        }
    }
}
