/*
 * Replays a frame's draw commands as SDL calls, repainting just the damaged parts of a target that
 * keeps its pixels. DrawChanges asks painter_ for the commands and the damage, and Run goes
 * through the list once per damaged rect under a clip. Text is made in Measure, which the painter
 * reaches through the TextMeasure base: it renders a label into the texts cache, where RunOne
 * later looks it up by the same label. Pictures become textures at first use and stay until the
 * destructor. These textures belong to the renderer, so a drawer has to be destroyed before it.
 */
#include "engine/sdl/ViewDrawer.h"

#include "engine/ui/DrawDamage.h"

#include <algorithm>
#include <cmath>

namespace {

// Added on both sides in Uncut, so bounds 100 pixels wide are tested as 106.
constexpr float UncutMargin = 3.0f;
// Text textures past this many pixels go, the longest unshown first.
constexpr std::size_t TextPixelBudget = 8u << 20;

SDL_FRect ToSdl(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// A width or height below zero becomes 0, which SDL_IntersectRect treats as empty, so Run skips
// the command.
SDL_Rect ToClip(const Rect& r) {
    const Rect whole = WholePixels(r);
    return {static_cast<int>(whole.x), static_cast<int>(whole.y),
            std::max(0, static_cast<int>(whole.width)),
            std::max(0, static_cast<int>(whole.height))};
}

// Turns a point about the pivot the way SDL_RenderCopyExF turns a texture, clockwise on screen
// because y grows downwards. With the pivot at (10, 10) and 90 degrees, (20, 10) goes to (10, 20).
SDL_FPoint Turn(SDL_FPoint p, const DrawTurn& turn) {
    const float r = turn.degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float dx = p.x - turn.pivot.x, dy = p.y - turn.pivot.y;
    return {turn.pivot.x + dx * c - dy * s, turn.pivot.y + dx * s + dy * c};
}

// The whole texels of a share of a texture's side, at least one.
void Texels(float start, float share, int side, int& from, int& length) {
    // The length is rounded first and the start is then counted back from the rounded end. For a
    // side of 10, start 0.25 and share 0.5 the length is 5, the end 7.5 rounds to 8, and from is
    // 3. The share must not exceed 1, as clamp needs side - length to be at least 0.
    length = std::max(1, static_cast<int>(std::lround(side * share)));
    from = std::clamp(static_cast<int>(std::lround(side * (start + share))) - length, 0,
                      side - length);
}

TextRenderer::Align AlignOf(TextLabel::Align align) {
    switch (align) {
    case TextLabel::Align::Left:
        return TextRenderer::Align::Left;
    case TextLabel::Align::Right:
        return TextRenderer::Align::Right;
    default:
        return TextRenderer::Align::Center;
    }
}

// A failed query counts as not software, so Uncut then leaves the damaged rects as they are.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace

// Upload already uses renderer here, so renderer must stay declared before white in the class:
// members are initialised in the order of their declaration.
ViewDrawer::ViewDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text)
    : renderer(renderer), clipsExactly(!IsSoftware(renderer)), pictures(pictures),
      textRenderer(text), painter_({*this, pictures.book()}), white(Upload(pictures.White())),
      texts(TextPixelBudget, [](SDL_Texture* texture) { SDL_DestroyTexture(texture); }) {}

ViewDrawer::~ViewDrawer() {
    for (auto& [name, texture] : pictureTextures) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyTexture(white);
}

void ViewDrawer::Draw(const Frame& frame, const Target& target) {
    painter_.Invalidate();
    DrawChanges(frame, target);
}

bool ViewDrawer::DrawChanges(const Frame& shown, const Target& target) {
    const std::vector<DrawCommand>& commands = painter_.Paint(shown, target);
    const bool changed = !painter_.damage().empty();
    if (changed) {
        Run(commands, painter_.damage());
    }
    // Comes after Run, so no text texture is let go before the commands that draw it have run.
    // Unchanged frames call it too.
    texts.Forget();
    return changed;
}

// The software renderer samples a scaled picture from another texel when a clip cuts it, so
// there a damaged rect grows until it cuts no picture or text; plain fills cut exactly.
Rect ViewDrawer::Uncut(Rect area, const std::vector<DrawCommand>& commands) const {
    if (clipsExactly) {
        return area;
    }
    // Repeats until a pass changes nothing, because growing for one picture can cut another that
    // was already passed. On one row, an area of 0 to 50 meets a picture at 40 to 80 and grows to
    // 83; that now cuts a text at 85 to 100, whose margin starts at 82, and the area grows to 103.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawCommand& command : commands) {
            // Its copies go through a turned surface a few pixels larger than the picture.
            const Rect b{command.bounds.x - UncutMargin, command.bounds.y - UncutMargin,
                         command.bounds.width + 2 * UncutMargin,
                         command.bounds.height + 2 * UncutMargin};
            // An intersection equal to b means b lies wholly inside the area and is not cut.
            if (command.kind == DrawCommand::Kind::Fill || !Overlaps(b, area) ||
                Intersection(b, area) == b) {
                continue;
            }
            area = Union(area, b);
            grew = true;
        }
    }
    return area;
}

void ViewDrawer::Run(const std::vector<DrawCommand>& commands, const std::vector<Rect>& damage) {
    // This mode serves the plain fills; textures carry their own, set in Upload.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Rect& damaged : damage) {
        const Rect area = Uncut(damaged, commands);
        const SDL_Rect within = ToClip(area);
        // The list order is kept within a damaged rect, since later commands blend over earlier
        // ones.
        for (const DrawCommand& command : commands) {
            if (!Overlaps(command.bounds, area)) {
                continue;
            }
            const SDL_Rect own = ToClip(command.clip);
            SDL_Rect clip;
            if (SDL_IntersectRect(&own, &within, &clip) == SDL_FALSE) {
                continue;
            }
            SDL_RenderSetClipRect(renderer, &clip);
            RunOne(command);
        }
    }
    // Clipping is renderer state and would otherwise cut whatever is drawn next outside this
    // class.
    SDL_RenderSetClipRect(renderer, nullptr);
}

void ViewDrawer::RunOne(const DrawCommand& command) {
    switch (command.kind) {
    case DrawCommand::Kind::Fill:
        DrawFill(command);
        break;
    case DrawCommand::Kind::Picture: {
        SDL_Texture* texture = Picture(command.picture);
        if (texture == nullptr) {
            break;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        SDL_Rect source;
        Texels(command.source.x, command.source.width, tw, source.x, source.w);
        Texels(command.source.y, command.source.height, th, source.y, source.h);
        DrawTexture(texture, &source, command);
        break;
    }
    case DrawCommand::Kind::Radial:
        // Without a picture the sector is cut from the white texture, so it shows as plain colour.
        DrawRadial(command.picture.empty() ? white : Picture(command.picture), command);
        break;
    case DrawCommand::Kind::Text: {
        // A lookup that renders nothing: a label Measure has not put in the cache is left out.
        if (const auto* label = texts.Find(command.label)) {
            DrawTexture(label->image, nullptr, command);
        }
        break;
    }
    }
}

void ViewDrawer::DrawFill(const DrawCommand& command) {
    // SDL_RenderFillRectF cannot rotate, so a turned fill is the white texture stretched and
    // tinted.
    if (command.turn.degrees != 0.0f) {
        DrawTexture(white, nullptr, command);
        return;
    }
    // Straight, as a rect: a stretched pixel that a clip cuts draws nothing in software.
    const SDL_FRect rect = ToSdl(command.rect);
    SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b,
                           command.color.a);
    SDL_RenderFillRectF(renderer, &rect);
}

void ViewDrawer::DrawTexture(SDL_Texture* texture, const SDL_Rect* source,
                             const DrawCommand& command) {
    if (texture == nullptr) {
        return;
    }
    const SDL_FRect dst = ToSdl(command.rect);
    // SDL wants the pivot relative to the destination's corner, while the command gives it in
    // target coordinates: a rect at x 100 with its pivot at 150 passes 50.
    const SDL_FPoint pivot{command.turn.pivot.x - dst.x, command.turn.pivot.y - dst.y};
    // The tint stays on the texture after the call, and commands of different colours can share
    // one picture, so it is set again for each draw.
    SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
    SDL_SetTextureAlphaMod(texture, command.color.a);
    SDL_RenderCopyExF(renderer, texture, source, &dst, command.turn.degrees, &pivot, SDL_FLIP_NONE);
}

void ViewDrawer::DrawRadial(SDL_Texture* texture, const DrawCommand& command) {
    if (texture == nullptr) {
        return;
    }
    const SDL_FRect r = ToSdl(command.rect);
    const SDL_FPoint centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const SDL_Color tint{command.color.r, command.color.g, command.color.b, command.color.a};
    const auto vertex = [&](SDL_FPoint p) {
        // Texture coordinates come from the point before it is turned, so the picture turns along
        // with its rect. A side of zero length gives 0 instead of a division by zero.
        const SDL_FPoint uv{r.w > 0 ? (p.x - r.x) / r.w : 0.0f, r.h > 0 ? (p.y - r.y) / r.h : 0.0f};
        return SDL_Vertex{Turn(p, command.turn), tint, uv};
    };
    // Rays from the centre to the rect's edge, from the top, clockwise unless from the end.
    const auto edge = [&](float degrees) {
        // Taking off 90 degrees puts angle 0 at the top. The ray stops at the nearer side: in a
        // 200x100 rect at 45 degrees the right side is about 141 away and the top about 71, so it
        // ends on the top edge, 50 right of the centre. The 1e9 stands for sides the ray runs
        // parallel to.
        const float a = (degrees - 90.0f) * 3.14159265f / 180.0f;
        const float dx = std::cos(a), dy = std::sin(a);
        const float t = std::min(std::abs(dx) > 1e-6f ? r.w * 0.5f / std::abs(dx) : 1e9f,
                                 std::abs(dy) > 1e-6f ? r.h * 0.5f / std::abs(dy) : 1e9f);
        return SDL_FPoint{centre.x + dx * t, centre.y + dy * t};
    };
    const float direction = command.fromEnd ? -1.0f : 1.0f;
    // One triangle per started degree: a sweep of 90.5 takes 91. A sweep of 0 still makes one
    // triangle, which has no area.
    const int steps = std::max(1, static_cast<int>(std::ceil(command.sweep)));
    std::vector<SDL_Vertex> triangles;
    triangles.reserve(static_cast<std::size_t>(steps) * 3);
    for (int i = 0; i < steps; ++i) {
        triangles.push_back(vertex(centre));
        triangles.push_back(vertex(edge(direction * command.sweep * i / steps)));
        triangles.push_back(vertex(edge(direction * command.sweep * (i + 1) / steps)));
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer, texture, triangles.data(), static_cast<int>(triangles.size()),
                       nullptr, 0);
}

// The surface stays the caller's to free. A null surface or a failed upload gives null, which the
// drawing methods skip.
SDL_Texture* ViewDrawer::Upload(SDL_Surface* surface) {
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

SDL_Texture* ViewDrawer::Picture(const std::string& name) {
    const auto found = pictureTextures.find(name);
    if (found != pictureTextures.end()) {
        return found->second;
    }
    // Kept once, as the texture: the surface goes as soon as it is uploaded.
    SDL_Surface* surface = pictures.Make(name);
    SDL_Texture* texture = Upload(surface);
    SDL_FreeSurface(surface);
    // A null is stored as well, so a picture that could not be made is not tried again on the next
    // draw.
    pictureTextures[name] = texture;
    return texture;
}

TextMeasure::Size ViewDrawer::Measure(const TextLabel& label) {
    const auto& entry = texts.Get(label, [this](const TextLabel& text, auto& made) {
        TextRenderer::Style style;
        style.pixelSize = text.pixelSize;
        // Rendered opaque; the command's alpha is applied in DrawTexture.
        style.color = {text.color.r, text.color.g, text.color.b, 255};
        style.wrapWidth = text.wrapWidth;
        style.align = AlignOf(text.align);
        SDL_Surface* surface = textRenderer.Render(text.text, style);
        made.image = Upload(surface);
        // An image implies a surface, so its size can be read here, before the surface is freed
        // below.
        if (made.image != nullptr) {
            made.width = surface->w;
            made.height = surface->h;
        }
        SDL_FreeSurface(surface);
    });
    return {entry.width, entry.height};
}
