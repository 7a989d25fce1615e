#include "engine/ui/ScrollView.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"

#include <algorithm>

float ScrollView::ScrollRange() const {
    if (content == nullptr || viewport_ == nullptr) {
        return 0.0f;
    }
    return std::max(0.0f, LocalRect(*content).height - LocalRect(*viewport_).height);
}

float ScrollView::VerticalNormalizedPosition() const {
    const float range = ScrollRange();
    if (range <= 0.0f) {
        return 1.0f;
    }
    return std::clamp(1.0f - content->rect.anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    if (content == nullptr) {
        return;
    }
    const float range = ScrollRange();
    content->rect.anchoredPosition.y = (1.0f - std::clamp(position, 0.0f, 1.0f)) * range;
}

void ScrollView::ScrollBy(float dy) {
    if (content == nullptr) {
        return;
    }
    const float range = ScrollRange();
    content->rect.anchoredPosition.y =
        std::clamp(content->rect.anchoredPosition.y + dy, 0.0f, range);
}
