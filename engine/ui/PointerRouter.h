#pragma once

#include "engine/ui/Vec2.h"

#include <cstdint>

class View;

// Turns one pointer's presses, moves and releases (reference screen points, y down) into
// clicks and scroll drags. A click is a press and a release on the same clickable button; a
// press inside a scroll view that moves further than DragThreshold becomes a drag of that
// list instead, and clicks nothing. Views are remembered by serial, so one destroyed between
// press and release simply gets no click.
class PointerRouter {
  public:
    static constexpr float DragThreshold = 20.0f;

    void Press(View& root, Vec2 point);
    void Move(View& root, Vec2 point);
    // Runs the click listeners when the release completes a click; returns the clicked view.
    View* Release(View& root, Vec2 point);
    bool dragging() const { return dragging_; }

  private:
    bool down_ = false;
    bool dragging_ = false;
    Vec2 start_;
    Vec2 last_;
    std::uint64_t pressed_ = 0;  // serial of the button pressed, 0 for none
    std::uint64_t scroller_ = 0; // serial of the scroll view under the press, 0 for none
};
