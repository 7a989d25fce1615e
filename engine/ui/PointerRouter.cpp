#include "engine/ui/PointerRouter.h"

#include "engine/ui/HitTest.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"

#include <cmath>

namespace {

View* NearestScrollView(View* view) {
    while (view != nullptr && view->scrollView() == nullptr) {
        view = view->parent();
    }
    return view;
}

} // namespace

void PointerRouter::Press(View& root, Vec2 point) {
    const Hit hit = HitTest(root, point);
    down_ = true;
    dragging_ = false;
    start_ = last_ = point;
    pressed_ = hit.receiver != nullptr && hit.clickable ? hit.receiver->serial() : 0;
    View* scroller = NearestScrollView(hit.view);
    scroller_ = scroller != nullptr ? scroller->serial() : 0;
}

void PointerRouter::Move(View& root, Vec2 point) {
    if (!down_ || scroller_ == 0) {
        return;
    }
    if (!dragging_ && std::hypot(point.x - start_.x, point.y - start_.y) > DragThreshold) {
        dragging_ = true;
        pressed_ = 0;
    }
    if (dragging_) {
        if (View* scroller = root.FindBySerial(scroller_)) {
            // Screen pixels to the list's own units, whatever scales sit above it.
            const float local = LocalRect(*scroller).height;
            const float screen = ScreenRect(*scroller).height;
            const float factor = local > 0.0f && screen > 0.0f ? local / screen : 1.0f;
            // A finger moving up (screen y falling) pulls the content up.
            scroller->scrollView()->ScrollBy((last_.y - point.y) * factor);
        }
        // Only from here on: the list follows the finger from where it was pressed.
        last_ = point;
    }
}

View* PointerRouter::Release(View& root, Vec2 point) {
    Move(root, point);
    const std::uint64_t pressed = pressed_;
    down_ = false;
    dragging_ = false;
    pressed_ = scroller_ = 0;
    if (pressed == 0) {
        return nullptr;
    }
    const Hit hit = HitTest(root, point);
    if (hit.receiver == nullptr || hit.receiver->serial() != pressed || !hit.clickable) {
        return nullptr;
    }
    hit.receiver->button->Click();
    return hit.receiver;
}
