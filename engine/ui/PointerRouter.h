#pragma once

#include "engine/ui/Vec2.h"

#include <cstdint>
#include <vector>

class View;

// Turns one pointer's presses, moves and releases (reference screen points, y down) and the
// wheel into clicks and scrolling, as a phone does. A click is a press and a release on the
// same clickable button. A press anywhere on a list (a row, a card, a button on it) that moves
// further than DragThreshold drags the list instead and clicks nothing; let go, the list
// coasts and gives at its ends (ScrollView, ScrollMotion), and Advance moves such lists on each
// frame. A press on a list still coasting fast only stops it. Layers marked Dismissable close
// as on a phone: Back (Escape) closes the top-most, and so does a tap outside it that lands on
// no button; while the top-most is busy, nothing outside it takes a press. Views are remembered by
// serial, so one destroyed between press and release simply gets no click.
class PointerRouter {
  public:
    static constexpr float DragThreshold = 20.0f;
    // A list coasting faster than this (list units a second) is caught by a press, not tapped.
    static constexpr float CatchSpeed = 200.0f;

    void Press(View& root, Vec2 point);
    void Move(View& root, Vec2 point);
    // Runs the click listeners when the release completes a click; returns the clicked view.
    // A press and release on a button that is not interactable (but not a drag) is refused:
    // its refused listeners run instead.
    View* Release(View& root, Vec2 point);
    // The wheel or a touchpad over point: the list under it moves dy reference pixels towards
    // its end (negative: towards its top).
    void Wheel(View& root, Vec2 point, float dy);
    // Lists held, coasting, springing back or gliding move on by dt.
    void Advance(View& root, float dt);
    // Glides the list that holds item so that item shows whole; nothing for a hidden item or
    // one outside a list.
    void BringIntoView(View& item);
    // A phone's back button: presses the close control of the top-most shown Dismissable
    // layer; false when there is none or its control cannot be pressed now.
    bool Back(View& root);

    bool dragging() const { return dragging_; }
    // Lists that still need frames.
    int movingCount() const { return static_cast<int>(moving_.size()); }

  private:
    void KeepMoving(const View& viewport);

    bool down_ = false;
    bool dragging_ = false;
    Vec2 start_;
    Vec2 last_;
    std::uint64_t pressed_ = 0;  // serial of the button pressed, 0 for none
    std::uint64_t scroller_ = 0; // serial of the list's viewport under the press, 0 for none
    std::uint64_t dismiss_ = 0;  // serial of the layer a press outside it may close, 0 for none
    std::vector<std::uint64_t> moving_;
    std::uint64_t refused_ = 0; // serial of a non-interactable button pressed, 0 for none
};
