#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Vec2.h"

#include <string>

struct PictureRecipe;

// The page's screen canvas and the images drawn into it, through Canvas 2D (canvas.js). Images
// (pictures, text labels) live on the page and are named here by id; rects are in the
// canvas's pixels.
class WebCanvas {
  public:
    using ImageId = int;
    static constexpr ImageId NoImage = 0;

    enum class Align { Left, Center, Right };

    // How a drawing is turned: degrees clockwise about a pixel.
    struct Turn {
        float degrees = 0.0f;
        Vec2 pivot;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    // Sizes the canvas to its place on the page at the device's pixel ratio and clears it.
    Size Begin();
    // Lifts the clip, at the end of a frame.
    void End();
    void Clip(const Rect& area);
    void Fill(const Rect& rect, Color color, const Turn& turn);
    void Fill(const Rect& rect, Color color) { Fill(rect, color, Turn{}); }
    // The source part of an image (in shares of it: {0, 0, 1, 1} is all) into rect, its colours
    // multiplied by the tint's, faded by the tint's alpha.
    void Draw(ImageId image, const Rect& source, const Rect& rect, Color tint, const Turn& turn);
    // The image within a pie from the top, `degrees` clockwise (anticlockwise from the end);
    // NoImage: a pie of the tint alone.
    void DrawRadial(ImageId image, const Rect& rect, Color tint, const Turn& turn, float degrees,
                    bool fromEnd);

    ImageId MakePicture(const PictureRecipe& recipe);
    ImageId MakeCoin(int size);
    // A text label (icons drawn as `icon`); NoImage for text that draws nothing.
    ImageId MakeText(const std::string& text, int pixelSize, int wrapWidth, Align align,
                     Color color, ImageId icon, Size& size);
    void Free(ImageId image);

  private:
    ImageId next = 1;
};
