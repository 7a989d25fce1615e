#pragma once

#include "engine/ui/DrawCommand.h"

// How large a back end renders a label, in pixels; 0 by 0 for a label that draws nothing.
class TextMeasure {
  public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    virtual ~TextMeasure() = default;
    virtual Size Measure(const TextLabel& label) = 0;
};
