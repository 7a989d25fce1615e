#pragma once

#include "engine/ui/DrawCommand.h"
#include "engine/ui/LabelCache.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/ViewPainter.h"
#include "engine/ui/Viewport.h"
#include "engine/web/WebCanvas.h"

#include <map>
#include <string>
#include <vector>

class PictureBook;

// Carries out the painter's commands on the page's canvas, which keeps its pixels between
// frames: only what changed is drawn again. The pictures are made once from the book; text
// labels are made as they are shown and let go when not shown for a while.
class WebViewDrawer : private TextMeasure {
  public:
    using Frame = ViewPainter::Frame;

    explicit WebViewDrawer(const PictureBook& book);
    ~WebViewDrawer() override;
    WebViewDrawer(const WebViewDrawer&) = delete;
    WebViewDrawer& operator=(const WebViewDrawer&) = delete;

    // Sizes the canvas to the page, draws what changed in the frame, and returns where the
    // reference screen landed in the canvas's pixels.
    Viewport Draw(const Frame& frame);
    const ViewPainter& painter() const { return painter_; }

  private:
    Size Measure(const TextLabel& label) override;
    void RunOne(const DrawCommand& command);
    WebCanvas::ImageId Picture(const std::string& name) const;

    WebCanvas canvas;
    ViewPainter painter_;
    WebCanvas::ImageId coin = WebCanvas::NoImage;
    std::map<std::string, WebCanvas::ImageId> pictures;
    LabelCache<WebCanvas::ImageId> labels;
};
