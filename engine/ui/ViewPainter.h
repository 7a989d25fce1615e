#pragma once

#include "engine/ui/DrawCommand.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/Viewport.h"

#include <string>
#include <vector>

class DebugText;
class ParticleBursts;
class PictureBook;
class View;

// Decides what a frame looks like: walks the view tree once and turns it into draw commands in
// the target's pixels, which the window's and the browser's back ends only carry out. It keeps
// the last frame's commands, so it can say which pixels changed since.
class ViewPainter {
  public:
    // What one frame shows: the scene's tree, its particle bursts, the debug labels over all.
    struct Frame {
        const View* root = nullptr;
        const ParticleBursts* particles = nullptr;
        const DebugText* debugText = nullptr; // rects in reference pixels, like the views
    };
    // Where the reference screen lands, and the size of what it lands in.
    struct Target {
        Viewport viewport;
        int width = 0;
        int height = 0;

        static Target Fit(int width, int height) {
            return {Viewport::Fit(width, height), width, height};
        }
        friend bool operator==(const Target&, const Target&) = default;
    };
    struct Deps {
        TextMeasure& text;
        const PictureBook& pictures; // a name it lacks draws as a plain colour
    };

    explicit ViewPainter(const Deps& deps);

    // The whole frame, in drawing order; damage() then says what differs from the last one.
    const std::vector<DrawCommand>& Paint(const Frame& frame, const Target& target);
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Rects in whole pixels that changed since the Paint before; empty when nothing did.
    const std::vector<Rect>& damage() const { return damage_; }
    // The next Paint damages the whole target (its pixels were lost).
    void Invalidate() { invalid_ = true; }

  private:
    void PaintShown(const ShownView& shown, const ParticleBursts* particles);
    void PaintImage(const ShownView& shown, const Image& image);
    void PaintText(const ShownView& shown, const std::string& text, float size, Color color,
                   TextAlignment alignment);
    void PaintParticles(const ShownView& shown, const ParticleBursts& bursts);
    DrawCommand Start(DrawCommand::Kind kind, const ShownView& shown) const;
    void Emit(DrawCommand command);
    bool Has(const std::string& picture);

    TextMeasure& text_;
    const PictureBook& pictures_;
    Target target_;
    Rect clip_;
    bool invalid_ = true;
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> previous_;
    std::vector<Rect> damage_;
    std::vector<std::string> missing_; // named once in the log
};
