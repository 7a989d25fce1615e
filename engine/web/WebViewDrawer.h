#pragma once

#include "engine/audio/ParticleBursts.h"
#include "engine/device/DebugText.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/Viewport.h"
#include "engine/web/WebCanvas.h"

#include <map>
#include <string>

class PictureBook;
class View;
struct Image;

// Draws a view tree into the page's canvas: the browser's twin of the desktop's ViewDrawer.
// The pictures are made once from the book; text labels are made as they are shown and let go
// when not drawn for a while, since labels that count change every frame.
class WebViewDrawer {
  public:
    explicit WebViewDrawer(const PictureBook& book);
    ~WebViewDrawer();
    WebViewDrawer(const WebViewDrawer&) = delete;
    WebViewDrawer& operator=(const WebViewDrawer&) = delete;

    struct Frame {
        const View* root = nullptr;
        const ParticleBursts* particles = nullptr;
        const DebugText* debugText = nullptr;
    };

    // Sizes the canvas to the page, draws the frame letterboxed, and returns where the
    // reference screen landed in the canvas's pixels.
    Viewport Draw(const Frame& frame);

  private:
    struct Label {
        WebCanvas::ImageId image = WebCanvas::NoImage;
        WebCanvas::Size size;
        long lastUsed = 0;
    };

    void DrawShown(const ShownView& shown, const ParticleBursts* particles);
    void DrawImage(const ShownView& shown, const Image& image);
    void DrawText(const ShownView& shown, const std::string& text, float size, Color color,
                  TextAlignment alignment);
    void DrawParticles(const ShownView& shown, const ParticleBursts& bursts);
    WebCanvas::Turn TurnOf(const ShownView& shown) const;
    WebCanvas::ImageId Picture(const std::string& name);
    const Label* LabelFor(const std::string& text, int pixelSize, int wrapWidth,
                          WebCanvas::Align align, Color color);
    void Forget();

    WebCanvas canvas;
    Viewport viewport;
    long frame = 0;
    WebCanvas::ImageId coin = WebCanvas::NoImage;
    std::map<std::string, WebCanvas::ImageId> pictures;
    std::map<std::string, Label> labels;
};
