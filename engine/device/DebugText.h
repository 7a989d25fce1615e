#pragma once

#include "engine/ui/Color.h"

#include <string>
#include <utility>
#include <vector>

// Immediate-mode text drawn over everything. Components set labels each frame; the engine
// clears them when the next frame begins, and the backend draws what the last frame set.
// Rects are in pixels of the reference screen (1080x1920) from its top left, like views.
class DebugText {
  public:
    struct Label {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float fontSize = 14.0f;
        Color color;
        std::string text;
    };

    void Add(Label label) { labels_.push_back(std::move(label)); }
    const std::vector<Label>& labels() const { return labels_; }
    void Clear() { labels_.clear(); }

  private:
    std::vector<Label> labels_;
};
