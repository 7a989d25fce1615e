/*
 * Turns the shown view tree and the debug labels into a flat list of draw commands in target
 * pixels, and works out which part of the target changed since the last frame. Paint drives it: it
 * lays the background, walks the tree through PaintShown, which sets the clip shared by a view's
 * parts, and each part builds its command with Start and hands it to Emit. Emit computes the
 * bounds and drops what has no area. List order is drawing order, and the list before it is kept
 * to compare against.
 */
#include "engine/ui/ViewPainter.h"

#include "engine/audio/ParticleBursts.h"
#include "engine/device/DebugText.h"
#include "engine/ui/DrawDamage.h"
#include "engine/ui/PictureBook.h"
#include "engine/ui/View.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr Color Letterbox{0, 0, 0, 255};
constexpr Color Screen{22, 26, 36, 255};
// Without frames a burst is warm sparks.
constexpr Color Sparks{255, 220, 120, 255};

// Scales only the alpha, clamped before rounding so the cast to a byte cannot wrap: 200 at alpha
// 0.5 gives 100. Very faint colours can round to 0, which PaintImage and PaintText take as nothing
// to draw.
Color Faded(Color c, float alpha) {
    c.a = static_cast<std::uint8_t>(std::lround(std::clamp(c.a * alpha, 0.0f, 255.0f)));
    return c;
}

// Exact float comparison is fine here because HorizontalShare returns only the literals 0, 0.5 and
// 1. The vertical part is left to PaintText, which places the block by VerticalShare.
TextLabel::Align AlignOf(TextAlignment a) {
    const float share = HorizontalShare(a);
    return share == 0.0f   ? TextLabel::Align::Left
           : share == 1.0f ? TextLabel::Align::Right
                           : TextLabel::Align::Center;
}

// With y down, positive degrees turn clockwise as seen: at 90, a point right of the pivot goes
// below it.
Vec2 Turned(Vec2 p, const DrawTurn& turn) {
    const float r = turn.degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float dx = p.x - turn.pivot.x, dy = p.y - turn.pivot.y;
    return {turn.pivot.x + dx * c - dy * s, turn.pivot.y + dx * s + dy * c};
}

// The rect as turned, grown by a pixel for smoothed edges, within the clip.
Rect BoundsOf(const DrawCommand& command) {
    Rect r = command.rect;
    if (command.turn.degrees != 0.0f) {
        const Vec2 corners[] = {Turned({r.x, r.y}, command.turn),
                                Turned({r.x + r.width, r.y}, command.turn),
                                Turned({r.x, r.y + r.height}, command.turn),
                                Turned({r.x + r.width, r.y + r.height}, command.turn)};
        // The upright box around the four turned corners: a 100 by 20 rect turned by 90 degrees
        // about its centre gives one 20 wide and 100 high.
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& p : corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    r = {r.x - 1.0f, r.y - 1.0f, r.width + 2.0f, r.height + 2.0f};
    return Intersection(WholePixels(r), WholePixels(command.clip));
}

} // namespace

ViewPainter::ViewPainter(const Deps& deps) : text_(deps.text), pictures_(deps.pictures) {}

// The returned list belongs to the painter and holds until the next Paint, which swaps it away and
// refills it.
const std::vector<DrawCommand>& ViewPainter::Paint(const Frame& frame, const Target& target) {
    // Compared before target_ is overwritten below; a new target makes the old commands useless
    // for finding damage.
    const bool whole = invalid_ || !(target == target_);
    invalid_ = false;
    target_ = target;
    // Last frame's commands become the ones to compare with, and the older vector is cleared and
    // refilled, so its storage is reused.
    previous_.swap(commands_);
    commands_.clear();
    const Rect all{0.0f, 0.0f, static_cast<float>(target.width), static_cast<float>(target.height)};
    const Rect screen = target.viewport.ToPixels(Rect{0, 0, ReferenceWidth, ReferenceHeight});
    clip_ = all;
    DrawCommand back;
    back.clip = all;
    back.rect = all;
    back.color = Letterbox;
    Emit(back);
    back.rect = screen;
    back.color = Screen;
    Emit(back);
    if (frame.root != nullptr) {
        ForEachShown(*frame.root,
                     [this, &frame](const ShownView& view) { PaintShown(view, frame.particles); });
    }
    // Debug labels come after the tree, so they lie on top. They have no view, so Start gives them
    // serial 0, and the defaults of ShownView leave them unscaled, unturned and opaque apart from
    // their own colour.
    if (frame.debugText != nullptr) {
        clip_ = screen;
        for (const DebugText::Label& label : frame.debugText->labels()) {
            ShownView at;
            at.screenRect = {label.x, label.y, label.width, label.height};
            at.screenPivot = at.screenRect.Center();
            PaintText(at, label.text, label.fontSize, label.color, TextAlignment::TopLeft);
        }
    }
    damage_ = whole ? std::vector<Rect>{all} : DrawDamage(previous_, commands_);
    return commands_;
}

void ViewPainter::PaintShown(const ShownView& shown, const ParticleBursts* particles) {
    // Must come before any part is painted, since Start copies clip_ into each command. Image,
    // text and particles then follow in that order, later on top.
    clip_ = target_.viewport.ToPixels(shown.DrawArea());
    const View& view = *shown.view;
    if (view.image) {
        PaintImage(shown, *view.image);
    }
    if (view.text) {
        PaintText(shown, view.text->text, view.text->size, view.text->color, view.text->alignment);
    }
    if (view.particles && particles != nullptr) {
        PaintParticles(shown, *particles);
    }
}

DrawCommand ViewPainter::Start(DrawCommand::Kind kind, const ShownView& shown) const {
    DrawCommand command;
    command.kind = kind;
    command.view = shown.view != nullptr ? shown.view->serial() : 0;
    command.clip = clip_;
    // A view's rotation is anticlockwise, while Turned runs clockwise in y-down pixels, hence the
    // minus.
    command.turn = {-shown.rotation, target_.viewport.ToPixels(shown.screenPivot)};
    return command;
}

// The rect, turn and clip must be final by now, as the bounds come from them. A command without
// area is left out of the list, so it takes no part in the damage comparison either.
void ViewPainter::Emit(DrawCommand command) {
    command.bounds = BoundsOf(command);
    if (command.bounds.width > 0.0f && command.bounds.height > 0.0f) {
        commands_.push_back(std::move(command));
    }
}

bool ViewPainter::Has(const std::string& picture) {
    if (picture.empty()) {
        return false;
    }
    if (pictures_.Find(picture) != nullptr) {
        return true;
    }
    // Each missing name is reported once, not on each frame. The lookup above still runs every
    // time, so a picture that turns up later is used.
    if (std::find(missing_.begin(), missing_.end(), picture) == missing_.end()) {
        std::fprintf(stderr, "draw: no picture named '%s'\n", picture.c_str());
        missing_.push_back(picture);
    }
    return false;
}

void ViewPainter::PaintImage(const ShownView& shown, const Image& image) {
    const Color tint = Faded(image.color, shown.alpha);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (tint.a == 0 || fill <= 0.0f) {
        return;
    }
    // A missing picture is its colour alone, cut as the picture would be.
    const bool picture = Has(image.picture);
    // A full radial fill needs no sweep and goes out as a plain picture or colour.
    const bool radial = image.fillMethod == FillMethod::Radial && fill < 1.0f;
    DrawCommand command = Start(radial    ? DrawCommand::Kind::Radial
                                : picture ? DrawCommand::Kind::Picture
                                          : DrawCommand::Kind::Fill,
                                shown);
    command.rect = target_.viewport.ToPixels(shown.screenRect);
    command.color = tint;
    if (picture) {
        command.picture = image.picture;
    }
    if (radial) {
        // A share of the full circle: a fill of 0.25 sweeps 90 degrees.
        command.sweep = fill * 360.0f;
        command.fromEnd = image.fillFromEnd;
        Emit(std::move(command));
        return;
    }
    Rect& dst = command.rect;
    Rect& src = command.source;
    // Source and target are cut by the same share, so the picture is revealed rather than
    // squeezed. From the end, a rect at x 100, 200 wide, filled 0.25 shows the source from 0.75
    // and lands at x 250, 50 wide; x has to move before the width shrinks.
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
            src.y = 1.0f - fill;
            dst.y += dst.height * (1.0f - fill);
        }
        dst.height *= fill;
    }
    Emit(std::move(command));
}

void ViewPainter::PaintText(const ShownView& shown, const std::string& text, float size,
                            Color color, TextAlignment alignment) {
    const float scale = std::abs(shown.scale.x);
    const Color ink = Faded(color, shown.alpha);
    // Also keeps the wrap width below from dividing by a zero scale.
    if (text.empty() || ink.a == 0 || scale <= 0.0f || size <= 0.0f) {
        return;
    }
    const Viewport& viewport = target_.viewport;
    const Rect rect = viewport.ToPixels(shown.screenRect);
    DrawCommand command = Start(DrawCommand::Kind::Text, shown);
    command.label.text = text;
    command.label.pixelSize = std::max(1, static_cast<int>(std::lround(size * viewport.scale)));
    // The label is measured at its unscaled size, so the view's scale is taken out of the wrap
    // width and put back on the result: a rect 300 wide at scale 1.5 wraps at 200, and a measured
    // 120 is drawn 180 wide.
    command.label.wrapWidth = std::max(0, static_cast<int>(std::floor(rect.width / scale)));
    command.label.align = AlignOf(alignment);
    // The label's own colour stays opaque and the fade travels in command.color, so a fading text
    // keeps the same label.
    command.label.color = {color.r, color.g, color.b, 255};
    const TextMeasure::Size measured = text_.Measure(command.label);
    if (measured.width <= 0 || measured.height <= 0) {
        return;
    }
    const float w = measured.width * scale;
    const float h = measured.height * std::abs(shown.scale.y);
    // The share splits the space left over: 180 wide in 300, centred, starts 60 in. Text larger
    // than its rect spills out by the same share.
    command.rect = {rect.x + (rect.width - w) * HorizontalShare(alignment),
                    rect.y + (rect.height - h) * VerticalShare(alignment), w, h};
    command.color = {255, 255, 255, ink.a};
    Emit(std::move(command));
}

void ViewPainter::PaintParticles(const ShownView& shown, const ParticleBursts& bursts) {
    const Particles& part = *shown.view->particles;
    const Vec2 centre = shown.screenRect.Center();
    for (const ParticleBursts::Quad& quad : bursts.QuadsOf(*shown.view)) {
        // Only the x scale counts, so quads stay square under an uneven scale.
        const float size = quad.size * std::abs(shown.scale.x);
        // The empty check also guards the modulo; frame numbers past the last wrap round to the
        // first.
        const std::string& frame =
            part.frames.empty()
                ? std::string()
                : part.frames[static_cast<std::size_t>(quad.frame) % part.frames.size()];
        const bool picture = Has(frame);
        DrawCommand command =
            Start(picture ? DrawCommand::Kind::Picture : DrawCommand::Kind::Fill, shown);
        // Quads stay upright whatever the view's rotation.
        command.turn = {};
        // Quad offsets have y up and the screen rect has y down, so y is subtracted.
        command.rect =
            target_.viewport.ToPixels(Rect{centre.x + quad.offset.x - size * 0.5f,
                                           centre.y - quad.offset.y - size * 0.5f, size, size});
        command.color = Faded(part.frames.empty() ? Sparks : Color{}, shown.alpha * quad.alpha);
        if (picture) {
            command.picture = frame;
        }
        Emit(std::move(command));
    }
}
