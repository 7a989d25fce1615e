#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/Vec2.h"

#include <string>

class View;

// The small pieces the main scene's screen builders lay out: fixed-size views anchored at the
// parent's centre, so a position is an offset from it in reference pixels.
namespace widgets {

inline constexpr Color TextColor{255, 244, 225, 255};

View& Box(View& parent, const std::string& name, Vec2 position, Vec2 size);
View& Panel(View& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
            const std::string& picture = {});
// A decoration over a control: it lets the control's presses through.
View& Picture(View& parent, const std::string& name, Vec2 position, Vec2 size,
              const std::string& picture);
View& Label(View& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
            Color color = TextColor, TextAlignment alignment = TextAlignment::Center,
            const std::string& text = {});
// Fills the parent.
View& Stretch(View& view);

} // namespace widgets
