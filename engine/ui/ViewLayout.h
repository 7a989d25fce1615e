#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/Vec2.h"

#include <functional>

class View;

// The reference screen every layout is made for; backends scale it to the window.
inline constexpr float ReferenceWidth = 1080.0f;
inline constexpr float ReferenceHeight = 1920.0f;

// The view's rect in its parent's space: y up, before the scales of the view and its ancestors.
// A root view is placed in the reference screen.
Rect LocalRect(const View& view);

// The view's rect on the reference screen: origin at the top left, y down (as pointers and
// renderers count), scales of the view and its ancestors applied, rotations not.
Rect ScreenRect(const View& view);

// The preferred size a layout group stacks: the sizeDelta, or the extent of the children
// along the axis of a view that fits its content.
Vec2 PreferredSize(const View& view);

// What a renderer or the hit test needs of one shown view, resolved top-down in one walk.
struct ShownView {
    const View* view = nullptr;
    Rect screenRect;          // as ScreenRect
    Vec2 screenPivot;         // the point rotation turns about, y down
    float rotation = 0.0f;    // the sum of the view's and its ancestors' rotations, degrees
    Vec2 scale{1.0f, 1.0f};   // the product of the view's and its ancestors' scales
    float alpha = 1.0f;       // the product of the panel group alphas down to this view
    bool interactable = true; // no panel group on the way is non-interactable
    bool raycastable = true;  // no panel group on the way lets presses through
    bool clipped = false;     // inside a scroll view: draw and press only within clip
    Rect clip;

    // Where it may draw: the reference screen, within the clip when clipped.
    Rect DrawArea() const;
};

// Visits root and every view under it that is active in the hierarchy, in drawing order
// (parents before children, earlier siblings first). Inactive subtrees and views waiting to
// be destroyed are skipped. The visitor must not change the tree.
void ForEachShown(const View& root, const std::function<void(const ShownView&)>& visit);
