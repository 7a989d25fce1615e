/*
 * Draws a frame in two steps: the painter turns the view tree into commands, with this class as
 * its text measure, and then the commands that touch a damaged area are run on the canvas, clipped
 * to that area. Measuring a label also makes its image, and both stay in the label cache, so
 * running a text command only has to look the label up. Pictures are found by name among the
 * images made in the constructor.
 */
#include "engine/web/WebViewDrawer.h"

#include "engine/ui/DrawDamage.h"
#include "engine/ui/PictureBook.h"

namespace {

// Labels past this many pixels go, the longest unshown first.
constexpr std::size_t LabelPixelBudget = 16u << 20;

WebCanvas::Align AlignOf(TextLabel::Align align) {
    switch (align) {
    case TextLabel::Align::Left:
        return WebCanvas::Align::Left;
    case TextLabel::Align::Right:
        return WebCanvas::Align::Right;
    default:
        return WebCanvas::Align::Center;
    }
}

} // namespace

// The canvas is declared before the other members because making the coin already calls it here,
// and because it must outlive the label cache, whose callback frees images through it.
WebViewDrawer::WebViewDrawer(const PictureBook& book)
    : painter_({*this, book}), coin(canvas.MakeCoin(128)),
      labels(LabelPixelBudget, [this](WebCanvas::ImageId image) { canvas.Free(image); }) {
    for (const PictureRecipe& recipe : book.recipes()) {
        // A name met for the first time holds NoImage here; a repeated name holds the earlier
        // recipe's image, which is given back before the later one replaces it.
        canvas.Free(pictures[recipe.name]);
        pictures[recipe.name] = canvas.MakePicture(recipe);
    }
}

WebViewDrawer::~WebViewDrawer() {
    for (auto& [name, image] : pictures) {
        canvas.Free(image);
    }
    canvas.Free(coin);
}

Viewport WebViewDrawer::Draw(const Frame& shown) {
    const WebCanvas::Size size = canvas.Begin();
    const ViewPainter::Target target = ViewPainter::Target::Fit(size.width, size.height);
    const std::vector<DrawCommand>& commands = painter_.Paint(shown, target);
    // A command that touches several areas runs once for each, with a different clip. Within an
    // area the painter's order is kept, so later commands still cover earlier ones.
    for (const Rect& area : painter_.damage()) {
        for (const DrawCommand& command : commands) {
            if (!Overlaps(command.bounds, area)) {
                continue;
            }
            // For example, a command clip of {0, 0, 100, 100} and an area of {90, 0, 50, 50} leave
            // {90, 0, 10, 50} to draw in.
            const Rect clip = Intersection(WholePixels(command.clip), area);
            if (clip.width > 0.0f && clip.height > 0.0f) {
                canvas.Clip(clip);
                RunOne(command);
            }
        }
    }
    canvas.End();
    // Comes after the commands have run, since RunOne takes its labels' images from the cache and
    // a label let go has its image freed.
    labels.Forget();
    return target.viewport;
}

void WebViewDrawer::RunOne(const DrawCommand& command) {
    const WebCanvas::Turn turn{command.turn.degrees, command.turn.pivot};
    switch (command.kind) {
    case DrawCommand::Kind::Fill:
        canvas.Fill(command.rect, command.color, turn);
        break;
    case DrawCommand::Kind::Picture:
        canvas.Draw(Picture(command.picture), command.source, command.rect, command.color, turn);
        break;
    case DrawCommand::Kind::Radial:
        canvas.DrawRadial(Picture(command.picture), command.rect, command.color, turn,
                          command.sweep, command.fromEnd);
        break;
    case DrawCommand::Kind::Text: {
        if (const auto* label = labels.Find(command.label)) {
            canvas.Draw(label->image, {0, 0, 1, 1}, command.rect, command.color, turn);
        }
        break;
    }
    }
}

// An unknown name gives NoImage, which DrawRadial takes as a pie of the tint alone.
WebCanvas::ImageId WebViewDrawer::Picture(const std::string& name) const {
    const auto found = pictures.find(name);
    return found == pictures.end() ? WebCanvas::NoImage : found->second;
}

TextMeasure::Size WebViewDrawer::Measure(const TextLabel& label) {
    const auto& entry = labels.Get(label, [this](const TextLabel& text, auto& made) {
        WebCanvas::Size size;
        made.image = canvas.MakeText(text.text, text.pixelSize, text.wrapWidth, AlignOf(text.align),
                                     text.color, coin, size);
        // The size is taken over only together with an image, so text that draws nothing does not
        // set one.
        if (made.image != WebCanvas::NoImage) {
            made.width = size.width;
            made.height = size.height;
        }
    });
    return {entry.width, entry.height};
}
