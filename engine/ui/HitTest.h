#pragma once

#include "engine/ui/Vec2.h"

#include <string>
#include <string_view>

class View;

// Where a press at a point of the reference screen (y down) lands. The top-most shown view
// under the point that catches presses is the hit: a view with a button or a scroll view, with
// an image that is a raycast target, or with a panel group that blocks raycasts; a panel group that
// does not block lets its whole subtree be pressed through. The press goes to the button on the hit
// or on its nearest ancestor with one (so an icon on a button presses the button).
struct Hit {
    View* view = nullptr;     // the top-most view catching the press, if any
    View* receiver = nullptr; // the view whose button takes it, if any
    bool clickable = false;   // the receiver's button and every panel group above it allow it
};

Hit HitTest(const View& root, Vec2 point);

// Every panel group on the way from root down to view is interactable.
bool GroupsAllowInteraction(const View& view);

// A press and release at the centre of the view at path, through the real hit test, so a
// hidden, covered or disabled button is not clicked. On a refusal, reason is one of:
// "no view at PATH (segment S)", "hidden", "not a button", "covered by PATH",
// "off screen", "not interactable". A path to a view under a button (its label) presses that
// button.
struct TapResult {
    bool clickable = false; // a press at point would click the button
    bool clicked = false;
    std::string reason;
    View* view = nullptr; // the view at path
    Vec2 point;           // the centre of view, where the finger lands
};

// Where a finger put on the view at path lands, for drags and the wheel: at its centre, on the
// view, on a view inside it or on the button it belongs to. On a refusal, reason is as Tap's:
// "no view at PATH (segment S)", "hidden", "covered by PATH" or "off screen".
struct TouchResult {
    bool reached = false;
    std::string reason;
    View* view = nullptr;
    Vec2 point;
};

TouchResult CheckTouch(const View& root, std::string_view path);

TapResult Tap(View& root, std::string_view path);
// Tap's checks alone, clicking nothing: for a tap that lands through the frame's input.
TapResult CheckTap(const View& root, std::string_view path);
