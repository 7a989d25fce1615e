/*
 * Keeps the list's offset in the content itself and leaves its physics to ScrollMotion, which
 * takes the offset and returns the next one. Wheel and direct positioning stop the motion and stay
 * within the range, while drags and frames may go past the ends. The range is measured on each
 * call, so content may change height at any time.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"

#include <algorithm>

ScrollView* ScrollView::Of(View& view) {
    for (View* v = &view; v != nullptr; v = v->parent()) {
        if (ScrollView* list = v->scrollView()) {
            return list;
        }
    }
    return nullptr;
}

// Reads content unchecked; the callers here rule out null first.
float ScrollView::position() const {
    return content->rect.anchoredPosition.y;
}

void ScrollView::SetPosition(float position) {
    content->rect.anchoredPosition.y = position;
}

float ScrollView::ScrollRange() const {
    if (content == nullptr || viewport_ == nullptr) {
        return 0.0f;
    }
    // Content 1500 tall in a viewport of 600 gives 900; content 400 tall gives 0.
    return std::max(0.0f, LocalRect(*content).height - LocalRect(*viewport_).height);
}

float ScrollView::ScreenScale() const {
    const float local = LocalRect(*viewport_).height;
    const float screen = ScreenRect(*viewport_).height;
    // A viewport 600 units tall shown 300 high gives 2 units a pixel; without a height the scale
    // is 1.
    return local > 0.0f && screen > 0.0f ? local / screen : 1.0f;
}

float ScrollView::VerticalNormalizedPosition() const {
    const float range = ScrollRange();
    if (range <= 0.0f) {
        return 1.0f;
    }
    // With a range of 900, offset 225 reads 0.75; an overshoot of -50 reads 1.
    return std::clamp(1.0f - position() / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float normalized) {
    if (content == nullptr) {
        return;
    }
    motion_.Stop();
    SetPosition((1.0f - std::clamp(normalized, 0.0f, 1.0f)) * ScrollRange());
}

void ScrollView::ScrollBy(float dy) {
    if (content == nullptr) {
        return;
    }
    motion_.Stop();
    SetPosition(std::clamp(position() + dy, 0.0f, ScrollRange()));
}

void ScrollView::Grab() {
    motion_.Grab();
}

void ScrollView::DragBy(float dy) {
    if (content != nullptr) {
        SetPosition(motion_.Drag(position(), dy, ScrollRange()));
    }
}

void ScrollView::Release() {
    motion_.Release();
}

void ScrollView::ScrollIntoView(const View& item) {
    if (content == nullptr) {
        return;
    }
    const Rect shown = ScreenRect(*viewport_);
    const Rect wanted = ScreenRect(item);
    // Screen y grows downwards, as the content's offset does.
    float delta = 0.0f;
    // With the viewport at 100 to 700, an item at 680 to 760 gives 60, and one starting at 40
    // gives -60.
    if (wanted.y < shown.y || wanted.height > shown.height) {
        delta = wanted.y - shown.y;
    } else if (wanted.y + wanted.height > shown.y + shown.height) {
        delta = wanted.y + wanted.height - (shown.y + shown.height);
    }
    if (delta != 0.0f) {
        motion_.GlideTo(std::clamp(position() + delta * ScreenScale(), 0.0f, ScrollRange()));
    }
}

bool ScrollView::Advance(float dt) {
    if (content == nullptr) {
        return false;
    }
    SetPosition(motion_.Advance(position(), ScrollRange(), dt));
    // Held counts as unfinished, or the router would drop the list before the finger lifts.
    return motion_.moving() || motion_.held();
}
