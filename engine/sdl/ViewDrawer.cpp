/*
 * Paints a frame's view tree, particles and debug labels through an SDL renderer. Draw stores the
 * viewport, clears the target and passes each shown view to DrawShown, which sets a clip and calls
 * the image, text and particle steps. Those steps convert reference rects to pixels with the
 * stored viewport. Textures come from two caches: pictures stay until the drawer is destroyed,
 * while rendered text is dropped after going unused for a while. Both belong to the renderer, so
 * the drawer must be destroyed before it.
 */
#include "engine/sdl/ViewDrawer.h"

#include "engine/ui/View.h"

#include <algorithm>
#include <cmath>

namespace {

// Counted in calls to Draw, not in time.
constexpr long TextKeepFrames = 120;

TextRenderer::Align HorizontalOf(TextAlignment a) {
    const float share = HorizontalShare(a);
    return share == 0.0f   ? TextRenderer::Align::Left
           : share == 1.0f ? TextRenderer::Align::Right
                           : TextRenderer::Align::Center;
}

std::uint8_t Faded(std::uint8_t a, float alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(a * alpha, 0.0f, 255.0f)));
}

// Screen y grows downwards, so this rotation looks clockwise: a point 10 to the right of the
// centre, turned by 90 degrees, ends up 10 below it.
SDL_FPoint Turn(SDL_FPoint p, SDL_FPoint about, float degreesClockwise) {
    const float r = degreesClockwise * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float dx = p.x - about.x, dy = p.y - about.y;
    return {about.x + dx * c - dy * s, about.y + dx * s + dy * c};
}

// Rounds outwards so that partly covered edge pixels are not cut off: x 10.4 with width 5.2 ends
// at 15.6 and becomes 10 to 16, a width of 6.
SDL_Rect ToClip(const SDL_FRect& r) {
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_FRect Pixels(const Viewport& viewport, const Rect& r) {
    const Rect p = viewport.ToPixels(r);
    return {p.x, p.y, p.width, p.height};
}

} // namespace

ViewDrawer::ViewDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text)
    : renderer(renderer), pictures(pictures), textRenderer(text) {}

ViewDrawer::~ViewDrawer() {
    for (auto& [name, texture] : pictureTextures) {
        SDL_DestroyTexture(texture);
    }
    for (auto& [key, entry] : textTextures) {
        SDL_DestroyTexture(entry.texture);
    }
}

void ViewDrawer::Draw(const Frame& shown, const Viewport& target) {
    viewport = target;
    ++frame;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, nullptr);
    // The whole target turns black first; the reference screen is then filled over it, which
    // leaves the letterbox bars black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_FRect screen = Pixels(viewport, {0, 0, ReferenceWidth, ReferenceHeight});
    SDL_SetRenderDrawColor(renderer, 22, 26, 36, 255);
    SDL_RenderFillRectF(renderer, &screen);
    if (shown.root != nullptr) {
        ForEachShown(*shown.root,
                     [this, &shown](const ShownView& view) { DrawShown(view, shown.particles); });
    }
    // Each view has set a clip of its own, so the labels need the full screen area set again.
    const SDL_Rect clip = ToClip(screen);
    SDL_RenderSetClipRect(renderer, &clip);
    if (shown.debugText != nullptr) {
        for (const DebugText::Label& label : shown.debugText->labels()) {
            // Labels borrow the views' text path with a stand-alone ShownView, filled with just
            // the rect and pivot.
            ShownView at;
            at.screenRect = {label.x, label.y, label.width, label.height};
            at.screenPivot = at.screenRect.Center();
            DrawText(at, label.text, label.fontSize, label.color, TextAlignment::TopLeft);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // Comes last, when the text drawn in this frame already carries the current frame number.
    Forget();
}

// Within a view the image lies lowest, then the text, then the particles. The clip is replaced for
// each view, so none inherits another's.
void ViewDrawer::DrawShown(const ShownView& shown, const ParticleBursts* particles) {
    const SDL_Rect clip = ToClip(Pixels(viewport, shown.DrawArea()));
    SDL_RenderSetClipRect(renderer, &clip);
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

void ViewDrawer::DrawImage(const ShownView& shown, const Image& image) {
    const SDL_Color tint{image.color.r, image.color.g, image.color.b,
                         Faded(image.color.a, shown.alpha)};
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    SDL_Texture* texture = Picture(image.picture);
    if (texture == nullptr || tint.a == 0 || fill <= 0.0f) {
        return;
    }
    if (image.fillMethod == FillMethod::Radial && fill < 1.0f) {
        DrawRadial(texture, shown, image, tint);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_FRect dst = Pixels(viewport, shown.screenRect);
    SDL_Rect src{0, 0, tw, th};
    const float cut = 1.0f - fill;
    // Source and target are cut by the same share, so the picture is cropped rather than squeezed.
    // At fill 0.25 a texture 200 wide shows 50 columns; from the end these start at 150, and the
    // target moves right by 0.75 of its width.
    if (image.fillMethod == FillMethod::Horizontal && fill < 1.0f) {
        // At least one column stays, as a tiny fill would otherwise round to an empty source.
        src.w = std::max(1, static_cast<int>(std::lround(tw * fill)));
        if (image.fillFromEnd) {
            src.x = tw - src.w;
            dst.x += dst.w * cut;
        }
        dst.w *= fill;
    } else if (image.fillMethod == FillMethod::Vertical && fill < 1.0f) {
        src.h = std::max(1, static_cast<int>(std::lround(th * fill)));
        // Texture rows count from the top, so keeping the bottom of 100 rows at fill 0.3 means 30
        // rows starting at row 70.
        if (!image.fillFromEnd) { // from the bottom up
            src.y = th - src.h;
            dst.y += dst.h * cut;
        }
        dst.h *= fill;
    }
    // SDL wants the pivot relative to the target's corner. It is taken after the fill has moved
    // dst, so a partly filled image still turns about the view's own pivot.
    const SDL_FPoint pivot{viewport.x + shown.screenPivot.x * viewport.scale - dst.x,
                           viewport.y + shown.screenPivot.y * viewport.scale - dst.y};
    // The texture is shared by views using the same picture, so both mods are set before each
    // copy.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(renderer, texture, &src, &dst, -shown.rotation, &pivot, SDL_FLIP_NONE);
}

// Draws the filled sector as a fan of triangles around the rect's centre, each reaching out to the
// rect's edge.
void ViewDrawer::DrawRadial(SDL_Texture* texture, const ShownView& shown, const Image& image,
                            SDL_Color tint) {
    const SDL_FRect r = Pixels(viewport, shown.screenRect);
    const SDL_FPoint centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const SDL_FPoint pivot{viewport.x + shown.screenPivot.x * viewport.scale,
                           viewport.y + shown.screenPivot.y * viewport.scale};
    const auto vertex = [&](SDL_FPoint p) {
        // Texture coordinates come from the position before turning, so the picture rotates along
        // with the shape.
        const SDL_FPoint uv{r.w > 0 ? (p.x - r.x) / r.w : 0.0f, r.h > 0 ? (p.y - r.y) / r.h : 0.0f};
        return SDL_Vertex{Turn(p, pivot, -shown.rotation), tint, uv};
    };
    // Rays from the centre to the rect's edge, from the top, clockwise unless from the end.
    const auto edge = [&](float degrees) {
        const float a = (degrees - 90.0f) * 3.14159265f / 180.0f;
        const float dx = std::cos(a), dy = std::sin(a);
        // The nearer side decides the length. In a 100 by 60 rect the ray at 0 degrees goes up 30
        // and the one at 90 goes right 50. The large value stands in for sides the ray runs
        // parallel to and avoids dividing by almost zero.
        const float t = std::min(std::abs(dx) > 1e-6f ? r.w * 0.5f / std::abs(dx) : 1e9f,
                                 std::abs(dy) > 1e-6f ? r.h * 0.5f / std::abs(dy) : 1e9f);
        return SDL_FPoint{centre.x + dx * t, centre.y + dy * t};
    };
    const float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * 360.0f;
    const float direction = image.fillFromEnd ? -1.0f : 1.0f;
    // About one triangle per degree: a fill of 0.25 sweeps 90 degrees in 90 steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep)));
    std::vector<SDL_Vertex> triangles;
    triangles.reserve(static_cast<std::size_t>(steps) * 3);
    for (int i = 0; i < steps; ++i) {
        triangles.push_back(vertex(centre));
        triangles.push_back(vertex(edge(direction * sweep * i / steps)));
        triangles.push_back(vertex(edge(direction * sweep * (i + 1) / steps)));
    }
    // The vertices carry the tint, so mods left on the shared texture by an earlier draw are put
    // back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer, texture, triangles.data(), static_cast<int>(triangles.size()),
                       nullptr, 0);
}

// Renders text at the viewport's pixel size and leaves the view's own scale to the copy. A view
// that only changes its scale can therefore often reuse a cached texture.
void ViewDrawer::DrawText(const ShownView& shown, const std::string& text, float size, Color color,
                          TextAlignment alignment) {
    const float scale = std::abs(shown.scale.x);
    const std::uint8_t alpha = Faded(color.a, shown.alpha);
    if (text.empty() || alpha == 0 || scale <= 0.0f || size <= 0.0f) {
        return;
    }
    const SDL_FRect rect = Pixels(viewport, shown.screenRect);
    TextRenderer::Style style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(size * viewport.scale)));
    // Alpha is left out of the style and applied to the texture below, so fading does not render
    // the text anew.
    style.color = {color.r, color.g, color.b, 255};
    // Wrapping happens before the view's scale is applied: a rect 300 pixels wide at scale 1.5
    // wraps at 200.
    style.wrapWidth = std::max(0, static_cast<int>(std::floor(rect.w / scale)));
    style.align = HorizontalOf(alignment);
    const TextTexture* entry = TextFor(text, style);
    if (entry == nullptr) {
        return;
    }
    const float w = entry->width * scale;
    const float h = entry->height * std::abs(shown.scale.y);
    const float across = HorizontalShare(alignment);
    // The shares spread the spare room: text 200 wide in a rect of 300 with share 0.5 starts 50
    // in.
    const SDL_FRect dst{rect.x + (rect.w - w) * across,
                        rect.y + (rect.h - h) * VerticalShare(alignment), w, h};
    const SDL_FPoint pivot{viewport.x + shown.screenPivot.x * viewport.scale - dst.x,
                           viewport.y + shown.screenPivot.y * viewport.scale - dst.y};
    SDL_SetTextureAlphaMod(entry->texture, alpha);
    SDL_RenderCopyExF(renderer, entry->texture, nullptr, &dst, -shown.rotation, &pivot,
                      SDL_FLIP_NONE);
}

void ViewDrawer::DrawParticles(const ShownView& shown, const ParticleBursts& bursts) {
    const Particles& part = *shown.view->particles;
    const Vec2 centre = shown.screenRect.Center();
    for (const ParticleBursts::Quad& quad : bursts.QuadsOf(*shown.view)) {
        const bool plain = part.frames.empty();
        SDL_Texture* texture =
            Picture(plain ? std::string()
                          : part.frames[static_cast<std::size_t>(quad.frame) % part.frames.size()]);
        if (texture == nullptr) {
            continue;
        }
        const float size = quad.size * std::abs(shown.scale.x);
        // The y offset is subtracted because particle offsets grow upwards while screen y grows
        // downwards.
        const SDL_FRect dst =
            Pixels(viewport, {centre.x + quad.offset.x - size * 0.5f,
                              centre.y - quad.offset.y - size * 0.5f, size, size});
        // Without frames a burst is warm sparks.
        SDL_SetTextureColorMod(texture, 255, plain ? 220 : 255, plain ? 120 : 255);
        SDL_SetTextureAlphaMod(texture, Faded(255, shown.alpha * quad.alpha));
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    }
}

// Gives the texture for a name, with the empty name meaning plain white. The result is cached even
// when it is null or the white substitute, so a missing picture is logged once and not looked up
// again.
SDL_Texture* ViewDrawer::Picture(const std::string& name) {
    const auto found = pictureTextures.find(name);
    if (found != pictureTextures.end()) {
        return found->second;
    }
    SDL_Surface* surface = name.empty() ? pictures.White() : pictures.Find(name);
    if (surface == nullptr) {
        SDL_Log("draw: no picture named '%s'", name.c_str());
        surface = pictures.White();
    }
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    pictureTextures[name] = texture;
    return texture;
}

const ViewDrawer::TextTexture* ViewDrawer::TextFor(const std::string& text,
                                                   const TextRenderer::Style& style) {
    // The key holds what this drawer varies in a style. Colour is packed into one number, so 255,
    // 128, 0 becomes 16744448.
    const std::string key =
        text + '\x1f' + std::to_string(style.pixelSize) + ',' + std::to_string(style.wrapWidth) +
        ',' + std::to_string(static_cast<int>(style.align)) + ',' +
        std::to_string(style.color.r << 16 | style.color.g << 8 | style.color.b);
    auto found = textTextures.find(key);
    if (found == textTextures.end()) {
        TextTexture entry;
        SDL_Surface* surface = textRenderer.Render(text, style);
        if (surface != nullptr) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
        }
        if (entry.texture != nullptr) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
        // Failed or blank text is stored too, which saves rendering it again in each frame; the
        // null texture then makes the result null.
        found = textTextures.emplace(key, entry).first;
    }
    // Marks the entry as used in this frame, which keeps Forget from dropping it.
    found->second.lastUsed = frame;
    return found->second.texture != nullptr ? &found->second : nullptr;
}

void ViewDrawer::Forget() {
    for (auto it = textTextures.begin(); it != textTextures.end();) {
        // Text last used in frame 10 survives up to frame 130 and is destroyed in frame 131.
        if (frame - it->second.lastUsed > TextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textTextures.erase(it);
        } else {
            ++it;
        }
    }
}
