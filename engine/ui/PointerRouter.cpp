/*
 * Turns presses, moves, releases, wheel turns and Back into button clicks, list scrolling and the
 * closing of layers. Press decides what the gesture may become, Move can turn it into a drag that
 * no longer clicks, and Release carries out what is left. Between calls the targets are held as
 * serials, with 0 for none, and looked up again, so a view that went away meanwhile is not
 * touched. Lists in motion stay registered until Advance finds them at rest or gone.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/ui/HitTest.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace {

View* TopLayer(const View& root) {
    const View* top = nullptr;
    ForEachShown(root, [&top](const ShownView& shown) {
        if (shown.view->dismissable) {
            top = shown.view; // later in drawing order is on top
        }
    });
    return const_cast<View*>(top);
}

// The layer's close control, pressed as a finger would if it is there to be pressed.
bool PressClose(const View& layer) {
    View* control = layer.dismissable->closeControl;
    // These are checks of state, without a hit test: a control that something else covers is still
    // pressed.
    if (control == nullptr || !control->button || !control->activeInHierarchy() ||
        control->destroyPending() || !control->button->interactable ||
        !GroupsAllowInteraction(*control)) {
        return false;
    }
    control->button->Click();
    return true;
}

bool Outside(const View& layer, Vec2 point) {
    return !ScreenRect(layer).Contains(point);
}

// The layer itself counts as within. A null view, a press that hit nothing, does not.
bool Within(const View* view, const View& layer) {
    for (; view != nullptr; view = view->parent()) {
        if (view == &layer) {
            return true;
        }
    }
    return false;
}

} // namespace

void PointerRouter::Press(View& root, Vec2 point) {
    const Hit hit = HitTest(root, point);
    down_ = true;
    dragging_ = false;
    start_ = last_ = point;
    const View* layer = TopLayer(root);
    if (layer != nullptr && layer->dismissable->Busy() && !Within(hit.view, *layer)) {
        // With every target cleared, the Move and Release that follow have nothing to act on.
        pressed_ = refused_ = scroller_ = dismiss_ = 0;
        return;
    }
    pressed_ = hit.receiver != nullptr && hit.clickable ? hit.receiver->serial() : 0;
    // Set only when the button's own flag refuses the press. Under a panel group that is not
    // interactable, the press is neither a click nor a refusal.
    refused_ = hit.receiver != nullptr && !hit.clickable && !hit.receiver->button->interactable &&
                       GroupsAllowInteraction(*hit.receiver)
                   ? hit.receiver->serial()
                   : 0;
    // A press on a button outside the layer, even a disabled one, does not dismiss.
    dismiss_ = layer != nullptr && layer->dismissable->closesOnTapOutside &&
                       hit.receiver == nullptr && Outside(*layer, point)
                   ? layer->serial()
                   : 0;
    ScrollView* list = hit.view != nullptr ? ScrollView::Of(*hit.view) : nullptr;
    scroller_ = list != nullptr ? list->viewport()->serial() : 0;
    if (list == nullptr) {
        return;
    }
    if (list->moving() && std::fabs(list->motion().velocity()) > CatchSpeed) {
        pressed_ = refused_ = 0; // the finger stops the list; the row was not aimed at
    }
    list->Grab();
    // Advance steps registered lists only, so the list is added as soon as it is grabbed.
    KeepMoving(*list->viewport());
}

void PointerRouter::Move(View& root, Vec2 point) {
    // Without a list under the press there is no drag, so a finger may wander off a plain button,
    // come back and still click it.
    if (!down_ || scroller_ == 0) {
        return;
    }
    // Measured from the press point in any direction. Once passed, the gesture stays a drag even
    // if the finger returns.
    if (!dragging_ && std::hypot(point.x - start_.x, point.y - start_.y) > DragThreshold) {
        dragging_ = true;
        pressed_ = refused_ = 0;
    }
    if (!dragging_) {
        return;
    }
    if (View* viewport = root.FindBySerial(scroller_)) {
        // From y 300 to 280 the list is dragged by 20 times its ScreenScale.
        ScrollView& list = *viewport->scrollView();
        // A finger moving up (screen y falling) pulls the content up.
        list.DragBy((last_.y - point.y) * list.ScreenScale());
    }
    // Only from here on: the list follows the finger from where it was pressed.
    last_ = point;
}

View* PointerRouter::Release(View& root, Vec2 point) {
    // The last stretch of the way counts too: it may pass the threshold and turn the click into a
    // drag.
    Move(root, point);
    // Copied because the fields are cleared before any listener runs, so a listener finds the
    // gesture already over.
    const std::uint64_t pressed = pressed_;
    const std::uint64_t refused = refused_;
    const bool dragged = dragging_;
    View* layer = dismiss_ != 0 ? root.FindBySerial(dismiss_) : nullptr;
    dismiss_ = 0;
    if (View* viewport = scroller_ != 0 ? root.FindBySerial(scroller_) : nullptr) {
        viewport->scrollView()->Release();
    }
    down_ = false;
    dragging_ = false;
    pressed_ = scroller_ = refused_ = 0;
    // The finger must also come up outside. Null is returned even when the close control was
    // clicked.
    if (layer != nullptr && !dragged && layer->activeInHierarchy() && Outside(*layer, point)) {
        PressClose(*layer);
        return nullptr;
    }
    if (pressed == 0) {
        if (refused != 0) {
            const Hit hit = HitTest(root, point);
            if (hit.receiver != nullptr && hit.receiver->serial() == refused) {
                hit.receiver->button->Refuse();
            }
        }
        return nullptr;
    }
    // Tested afresh: sliding onto another button clicks neither, and a button disabled since the
    // press is not clicked.
    const Hit hit = HitTest(root, point);
    if (hit.receiver == nullptr || hit.receiver->serial() != pressed || !hit.clickable) {
        return nullptr;
    }
    hit.receiver->button->Click();
    return hit.receiver;
}

void PointerRouter::Wheel(View& root, Vec2 point, float dy) {
    const Hit hit = HitTest(root, point);
    ScrollView* list = hit.view != nullptr ? ScrollView::Of(*hit.view) : nullptr;
    // A list held by a finger ignores the wheel.
    if (list != nullptr && !list->held()) {
        list->ScrollBy(dy * list->ScreenScale());
    }
}

void PointerRouter::Advance(View& root, float dt) {
    // The list's Advance must not add to moving_, which is being compacted while this runs.
    std::erase_if(moving_, [&root, dt](std::uint64_t serial) {
        View* viewport = root.FindBySerial(serial);
        return viewport == nullptr || !viewport->scrollView()->Advance(dt);
    });
}

void PointerRouter::BringIntoView(View& item) {
    // The lookup starts at the parent, so a view without one is left alone.
    View* holder = item.parent();
    // A hidden row (an age not shown) has no place in the list to bring into view.
    ScrollView* list =
        holder != nullptr && item.activeInHierarchy() ? ScrollView::Of(*holder) : nullptr;
    if (list != nullptr && !list->held()) {
        list->ScrollIntoView(item);
        if (list->moving()) {
            KeepMoving(*list->viewport());
        }
    }
}

bool PointerRouter::Back(View& root) {
    const View* layer = TopLayer(root);
    // Only the top layer is asked: if it is busy or its control refuses, the layers below stay
    // open and the answer is false.
    return layer != nullptr && !layer->dismissable->Busy() && PressClose(*layer);
}

void PointerRouter::KeepMoving(const View& viewport) {
    // A serial listed twice would have its list advanced twice per frame.
    if (std::find(moving_.begin(), moving_.end(), viewport.serial()) == moving_.end()) {
        moving_.push_back(viewport.serial());
    }
}
