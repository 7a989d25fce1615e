/*
 * Works out where views land on the reference screen. Rects are first computed in one unscaled,
 * y-up space shared by the whole tree, from anchors or the parent's layout group; an Affine beside
 * each rect applies the scales, and y is flipped only on the way out. Single-view queries climb to
 * the root through PlacementOf, while ForEachShown gathers what the ancestors hand down and lets
 * Walk descend with it. Groups that fit their content make PreferredSize and Extent call each
 * other down the subtree. Nothing is cached, so a query reflects the tree as it stands.
 */
#include "engine/ui/ViewLayout.h"

#include "engine/ui/View.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Maps a view's local space (y up) to the screen (y up): offset + scale * p.
struct Affine {
    Vec2 offset{0.0f, 0.0f};
    Vec2 scale{1.0f, 1.0f};

    Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

struct Placement {
    Rect local;
    Affine toScreen;
};

// A grid counts as vertical: its column count is given and it grows by rows, so fitting sets its
// height.
bool FitsHeight(const LayoutGroup& group) {
    return group.direction != LayoutDirection::Horizontal;
}

int ActiveChildCount(const View& view) {
    int count = 0;
    for (int i = 0; i < view.childCount(); ++i) {
        count += view.GetChild(i)->activeSelf() ? 1 : 0;
    }
    return count;
}

// The length of the children of a layout group along its axis, padding included.
float Extent(const View& view, const LayoutGroup& group) {
    const Padding& pad = group.padding;
    if (group.direction == LayoutDirection::Grid) {
        const int columns = std::max(1, group.columns);
        // Rounds up: 7 active children in 3 columns give (7 + 2) / 3 = 3 rows, and none give 0.
        const int rows = (ActiveChildCount(view) + columns - 1) / columns;
        const float cells = static_cast<float>(rows) * group.cellSize.y +
                            static_cast<float>(std::max(0, rows - 1)) * group.spacing;
        return pad.top + pad.bottom + cells;
    }
    const bool vertical = group.direction == LayoutDirection::Vertical;
    float length = vertical ? pad.top + pad.bottom : pad.left + pad.right;
    int placed = 0;
    for (int i = 0; i < view.childCount(); ++i) {
        const View& child = *view.GetChild(i);
        if (!child.activeSelf()) {
            continue;
        }
        const Vec2 size = PreferredSize(child);
        // Spacing goes only between children: three of 100 with spacing 5 and padding 10 at both
        // ends give 20 + 300 + 10 = 330.
        length += (vertical ? size.y : size.x) + (placed > 0 ? group.spacing : 0.0f);
        ++placed;
    }
    return length;
}

Rect AnchoredRect(const View& view, const Rect& parent) {
    const RectLayout& r = view.rect;
    // Along x, a parent at 0 and 1080 wide, anchors 0 and 1, sizeDelta -40, pivot 0.5 and no
    // offset give width 1040, pivot point 540 and left edge 20.
    const float ax0 = parent.x + r.anchorMin.x * parent.width;
    const float ax1 = parent.x + r.anchorMax.x * parent.width;
    const float ay0 = parent.y + r.anchorMin.y * parent.height;
    const float ay1 = parent.y + r.anchorMax.y * parent.height;
    // Margins larger than the parent leave an empty rect, not a turned-over one.
    float width = std::max(0.0f, ax1 - ax0 + r.sizeDelta.x);
    float height = std::max(0.0f, ay1 - ay0 + r.sizeDelta.y);
    // Has to come before the pivot is applied below, so that a fitted view grows away from its
    // pivot.
    if (view.layoutGroup && view.layoutGroup->fitContent) {
        (FitsHeight(*view.layoutGroup) ? height : width) = Extent(view, *view.layoutGroup);
    }
    const float px = ax0 + (ax1 - ax0) * r.pivot.x + r.anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * r.pivot.y + r.anchoredPosition.y;
    return {px - r.pivot.x * width, py - r.pivot.y * height, width, height};
}

// Rects of all children of parent, whose own rect is p: stacked by its layout group when it
// has one, anchored otherwise.
std::vector<Rect> ChildRects(const View& parent, const Rect& p) {
    std::vector<Rect> rects;
    rects.reserve(static_cast<std::size_t>(parent.childCount()));
    const LayoutGroup* group = parent.layoutGroup ? &*parent.layoutGroup : nullptr;
    const Padding pad = group ? group->padding : Padding{};
    const float freeWidth = p.width - pad.left - pad.right;
    const float freeHeight = p.height - pad.top - pad.bottom;
    const float top = p.y + p.height - pad.top;
    float cursor = 0.0f; // distance travelled along the axis from the padded start
    int placed = 0;
    for (int i = 0; i < parent.childCount(); ++i) {
        const View& child = *parent.GetChild(i);
        // An inactive child still gets a rect, as callers index the result by child position, but
        // it takes no room in the stack.
        if (group == nullptr || !child.activeSelf()) {
            rects.push_back(AnchoredRect(child, p));
            continue;
        }
        const Vec2 size = PreferredSize(child);
        Rect r;
        switch (group->direction) {
        case LayoutDirection::Vertical:
            // A stretched child takes the free width plus its sizeDelta: -20 leaves 10 free on
            // either side once centred.
            r.width = child.rect.StretchesX() ? freeWidth + child.rect.sizeDelta.x : size.x;
            r.height = size.y;
            r.x = p.x + pad.left + (freeWidth - r.width) * 0.5f;
            // Stacks downwards in y-up space. With top at 480 and spacing 10, a child 100 high
            // gets y 380, and the next, 50 high, gets 480 - 110 - 50 = 320.
            r.y = top - cursor - r.height;
            cursor += r.height + group->spacing;
            break;
        case LayoutDirection::Horizontal:
            r.width = size.x;
            r.height = child.rect.StretchesY() ? freeHeight + child.rect.sizeDelta.y : size.y;
            r.x = p.x + pad.left + cursor;
            r.y = p.y + pad.bottom + (freeHeight - r.height) * 0.5f;
            cursor += r.width + group->spacing;
            break;
        case LayoutDirection::Grid: {
            const int columns = std::max(1, group->columns);
            // placed counts active children only, so hidden ones leave no holes. With 3 columns,
            // placed 4 lands in column 1 of row 1.
            const float column = static_cast<float>(placed % columns);
            const float row = static_cast<float>(placed / columns);
            r.width = group->cellSize.x;
            r.height = group->cellSize.y;
            r.x = p.x + pad.left + column * (r.width + group->spacing);
            r.y = top - row * (r.height + group->spacing) - r.height;
            break;
        }
        }
        ++placed;
        rects.push_back(r);
    }
    return rects;
}

// The view's own scale about its pivot, after the transform of its parent.
Affine Compose(const Affine& parent, const View& view, const Rect& local) {
    const Vec2 pivot{local.x + view.rect.pivot.x * local.width,
                     local.y + view.rect.pivot.y * local.height};
    const Vec2 s{parent.scale.x * view.scale.x, parent.scale.y * view.scale.y};
    const Vec2 at = parent.Apply(pivot);
    // Picks the offset that keeps the pivot where the parent puts it. Under an identity parent,
    // pivot 100 and scale 2 give offset -100, so 100 stays at 100 while 110 goes to 120.
    return {{at.x - s.x * pivot.x, at.y - s.y * pivot.y}, s};
}

Placement PlacementOf(const View& view) {
    Placement placement;
    const View* parent = view.parent();
    if (parent == nullptr) {
        placement.local = AnchoredRect(view, {0.0f, 0.0f, ReferenceWidth, ReferenceHeight});
    } else {
        // Recurses to the root and lays out all siblings at each level to pick one, so the cost
        // grows with depth. Walk avoids this by passing placements down.
        const Placement above = PlacementOf(*parent);
        placement.local =
            ChildRects(*parent, above.local)[static_cast<std::size_t>(view.siblingIndex())];
        placement.toScreen = above.toScreen;
    }
    placement.toScreen = Compose(placement.toScreen, view, placement.local);
    return placement;
}

Vec2 ToScreenDown(Vec2 up) {
    return {up.x, ReferenceHeight - up.y};
}

Rect ScreenRectOf(const Placement& placement) {
    const Rect& r = placement.local;
    const Vec2 a = placement.toScreen.Apply({r.x, r.y});
    const Vec2 b = placement.toScreen.Apply({r.x + r.width, r.y + r.height});
    // A negative scale swaps the corners, hence min, max and abs. The upper edge becomes y: a rect
    // from 1800 to 1900 upwards starts at 1920 - 1900 = 20 downwards.
    const float x0 = std::min(a.x, b.x);
    const float y1 = std::max(a.y, b.y);
    return {x0, ReferenceHeight - y1, std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not meet give zero width or height rather than a negative size.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// state is taken by value, so what a view changes reaches its own subtree but not its siblings.
void Walk(const View& view, const Placement& placement, ShownView state,
          const std::function<void(const ShownView&)>& visit) {
    if (!view.activeSelf() || view.destroyPending()) {
        return;
    }
    state.view = &view;
    state.screenRect = ScreenRectOf(placement);
    const Rect& local = placement.local;
    state.screenPivot = ToScreenDown(placement.toScreen.Apply(
        {local.x + view.rect.pivot.x * local.width, local.y + view.rect.pivot.y * local.height}));
    state.rotation += view.rotation;
    // Assigned, not multiplied: the transform already holds the product of the scales, whereas
    // rotation is not in it and is summed above.
    state.scale = placement.toScreen.scale;
    // Applied before the visit, so a panel group affects its own view as well as those below.
    if (view.panelGroup) {
        state.alpha *= view.panelGroup->alpha;
        state.interactable = state.interactable && view.panelGroup->interactable;
        state.raycastable = state.raycastable && view.panelGroup->blocksRaycasts;
    }
    visit(state);
    // Comes after the visit: a scroll view is itself bound only by outer clips, and its rect
    // limits just its children.
    if (view.scrollView()) {
        state.clip = state.clipped ? Intersect(state.clip, state.screenRect) : state.screenRect;
        state.clipped = true;
    }
    const std::vector<Rect> rects = ChildRects(view, local);
    for (int i = 0; i < view.childCount(); ++i) {
        const View& child = *view.GetChild(i);
        const Rect& childLocal = rects[static_cast<std::size_t>(i)];
        Walk(child, {childLocal, Compose(placement.toScreen, child, childLocal)}, state, visit);
    }
}

} // namespace

Vec2 PreferredSize(const View& view) {
    Vec2 size = view.rect.sizeDelta;
    if (view.layoutGroup && view.layoutGroup->fitContent) {
        (FitsHeight(*view.layoutGroup) ? size.y : size.x) = Extent(view, *view.layoutGroup);
    }
    return size;
}

Rect LocalRect(const View& view) {
    return PlacementOf(view).local;
}

Rect ScreenRect(const View& view) {
    return ScreenRectOf(PlacementOf(view));
}

// clip has meaning only when clipped is set; it can reach past the screen, so it is cut to it.
Rect ShownView::DrawArea() const {
    const Rect screen{0, 0, ReferenceWidth, ReferenceHeight};
    return clipped ? Intersect(screen, clip) : screen;
}

void ForEachShown(const View& root, const std::function<void(const ShownView&)>& visit) {
    // A subtree starts from what its ancestors hand down.
    ShownView inherited;
    // Starts above root because Walk adds root's own share. Going upwards is fine, as sums,
    // products and intersections do not depend on the order.
    for (const View* v = root.parent(); v != nullptr; v = v->parent()) {
        if (!v->activeSelf() || v->destroyPending()) {
            return;
        }
        inherited.rotation += v->rotation;
        if (v->panelGroup) {
            inherited.alpha *= v->panelGroup->alpha;
            inherited.interactable = inherited.interactable && v->panelGroup->interactable;
            inherited.raycastable = inherited.raycastable && v->panelGroup->blocksRaycasts;
        }
        if (v->scrollView()) {
            const Rect r = ScreenRect(*v);
            inherited.clip = inherited.clipped ? Intersect(inherited.clip, r) : r;
            inherited.clipped = true;
        }
    }
    // Needs a name to live until the function returns, which keeps the guard up through every
    // visit call.
    const View::WalkGuard walk;
    Walk(root, PlacementOf(root), inherited, visit);
}
