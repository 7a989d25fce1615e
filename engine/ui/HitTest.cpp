#include "engine/ui/HitTest.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/ViewPath.h"

namespace {

bool CatchesPresses(const View& view) {
    return view.button || (view.image && view.image->raycastTarget) ||
           (view.panelGroup && view.panelGroup->blocksRaycasts);
}

View* NearestButton(View* view) {
    while (view != nullptr && !view->button) {
        view = view->parent();
    }
    return view;
}

// A panel group that does not block raycasts lets presses fall through its whole subtree.
bool GroupsLetPressesIn(const View& view) {
    for (const View* v = &view; v != nullptr; v = v->parent()) {
        if (v->panelGroup && !v->panelGroup->blocksRaycasts) {
            return false;
        }
    }
    return true;
}

} // namespace

bool GroupsAllowInteraction(const View& view) {
    for (const View* v = &view; v != nullptr; v = v->parent()) {
        if (v->panelGroup && !v->panelGroup->interactable) {
            return false;
        }
    }
    return true;
}

Hit HitTest(const View& root, Vec2 point) {
    Hit hit;
    if (!Rect{0.0f, 0.0f, ReferenceWidth, ReferenceHeight}.Contains(point)) {
        return hit; // no finger gets there
    }
    const View* top = nullptr;
    ForEachShown(root, [&](const ShownView& shown) {
        if (shown.raycastable && CatchesPresses(*shown.view) && shown.screenRect.Contains(point) &&
            (!shown.clipped || shown.clip.Contains(point))) {
            top = shown.view; // later in drawing order is on top
        }
    });
    if (top == nullptr) {
        return hit;
    }
    hit.view = const_cast<View*>(top);
    hit.receiver = NearestButton(hit.view);
    hit.clickable = hit.receiver != nullptr && hit.receiver->button->interactable &&
                    GroupsAllowInteraction(*hit.receiver);
    return hit;
}

TapResult CheckTap(const View& root, std::string_view path) {
    TapResult result;
    const PathMatch match = FindPathMatch(root, path);
    result.view = match.view;
    if (match.view == nullptr) {
        result.reason =
            "no view at " + std::string(path) + " (segment " + match.failedSegment + ")";
        return result;
    }
    if (!match.view->activeInHierarchy() || match.view->destroyPending()) {
        result.reason = "hidden";
        return result;
    }
    View* wanted = NearestButton(match.view);
    if (wanted == nullptr) {
        result.reason = "not a button";
        return result;
    }
    if (!GroupsLetPressesIn(*wanted)) {
        result.reason = "not interactable";
        return result;
    }
    result.point = ScreenRect(*match.view).Center();
    const Hit hit = HitTest(root, result.point);
    if (hit.receiver != wanted) {
        // Nothing at all under the centre: scrolled out of its list or placed off the screen.
        result.reason = hit.view ? "covered by " + PathOf(root, *hit.view) : "off screen";
        return result;
    }
    if (!hit.clickable) {
        result.reason = "not interactable";
        return result;
    }
    result.clickable = true;
    return result;
}

TapResult Tap(View& root, std::string_view path) {
    TapResult result = CheckTap(root, path);
    if (result.clickable) {
        NearestButton(result.view)->button->Click();
        result.clicked = true;
    }
    return result;
}
