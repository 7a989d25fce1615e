#include "engine/ui/HitTest.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/ViewPath.h"

namespace {

// A list catches presses between and beside its rows too, so a finger anywhere on it drags it.
bool CatchesPresses(const View& view) {
    return view.button || view.scrollView() != nullptr ||
           (view.image && view.image->raycastTarget) ||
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

namespace {

// The view at path, if it is there to be touched; else the reason.
View* FindShown(const View& root, std::string_view path, std::string& reason) {
    const PathMatch match = FindPathMatch(root, path);
    if (match.view == nullptr) {
        reason = "no view at " + std::string(path) + " (segment " + match.failedSegment + ")";
    } else if (!match.view->activeInHierarchy() || match.view->destroyPending()) {
        reason = "hidden";
    }
    return match.view;
}

// What a finger at the centre of a view finds there instead of it.
std::string Blocker(const View& root, const Hit& hit) {
    // Nothing at all under the centre: scrolled out of its list or placed off the screen.
    return hit.view ? "covered by " + PathOf(root, *hit.view) : "off screen";
}

} // namespace

TouchResult CheckTouch(const View& root, std::string_view path) {
    TouchResult result;
    result.view = FindShown(root, path, result.reason);
    if (!result.reason.empty()) {
        return result;
    }
    result.point = ScreenRect(*result.view).Center();
    const Hit hit = HitTest(root, result.point);
    if (hit.view == nullptr ||
        !(hit.view == result.view || hit.view->IsDescendantOf(*result.view) ||
          result.view->IsDescendantOf(*hit.view))) {
        result.reason = Blocker(root, hit);
        return result;
    }
    result.reached = true;
    return result;
}

TapResult CheckTap(const View& root, std::string_view path) {
    TapResult result;
    result.view = FindShown(root, path, result.reason);
    if (!result.reason.empty()) {
        return result;
    }
    View* wanted = NearestButton(result.view);
    if (wanted == nullptr) {
        result.reason = "not a button";
        return result;
    }
    if (!GroupsLetPressesIn(*wanted)) {
        result.reason = "not interactable";
        return result;
    }
    result.point = ScreenRect(*result.view).Center();
    const Hit hit = HitTest(root, result.point);
    if (hit.receiver != wanted) {
        result.reason = Blocker(root, hit);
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
