/*
 * Moves between screens by sliding one strip sideways, and opens panels such as the shop at most
 * one at a time. Start must run before a slide, as it measures the screen width that slides use.
 * The toggles go through Toggle, which closes what is open before opening the panel asked for.
 * SetOpen keeps each view and its flag in step and tells the OnNavigationChange listeners.
 */
#include "game/shell/UIController.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "game/collectibles/ClothesManager.h"

#include <utility>

UIController* UIController::instance = nullptr;

namespace {

// The panel's own scroll view, or the first one under it.
ScrollView* FindScrollView(View& view) {
    if (view.scrollView() != nullptr) {
        return view.scrollView();
    }
    for (int i = 0; i < view.childCount(); ++i) {
        if (ScrollView* found = FindScrollView(*view.GetChild(i))) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

UIController::UIController(Views views, ClothesManager* clothes)
    : views(std::move(views)), clothes(clothes) {}

UIController::~UIController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void UIController::Awake() {
    if (views.shop != nullptr) {
        shopRect = FindScrollView(*views.shop);
    }
    instance = this;
}

void UIController::Start() {
    _screenWidth = LocalRect(*views.canvas).width;
    RectLayout& strip = views.middle->rect;
    // The width follows the current anchors: whatever they span counts towards it.
    const float spanned = LocalRect(*views.middle).width - strip.sizeDelta.x;
    // If the strip measures 1000 with a sizeDelta of 0, its anchors span 1000; a screen width of
    // 1000 then needs a sizeDelta of 1000 to reach 2000.
    strip.sizeDelta.x = 2.0f * _screenWidth - spanned;
    // Moving the anchors keeps the size and position, as on any view.
    strip.anchorMin = {0.0f, 0.5f};
    strip.anchorMax = {0.0f, 0.5f};
}

void UIController::MenuButtonClick(int which) {
    // Comes before the check below, so pressing the current screen's button still closes an open
    // panel.
    CloseAll();
    if (which == _currentPosition) {
        return;
    }
    // Going from screen 0 to 1 gives d = 1, which moves the strip one screen width to the left.
    const int d = which - _currentPosition;
    _currentPosition = which;
    SlideScreens(d, slideTime);
    OnNavigationChange.Invoke();
}

void UIController::SlideScreens(int d, float t) {
    // From where the strip is now, also while an earlier slide is still running.
    const float x = views.middle->rect.anchoredPosition.x;
    engine().tweens().MoveX(*views.middle, x - _screenWidth * static_cast<float>(d), t);
}

void UIController::CloseAll() {
    const std::pair<View*, bool*> panels[] = {{views.shop, &_isShopActive},
                                              {views.missions, &_isMissionsActive},
                                              {views.profile, &_isProfileActive},
                                              {views.collections, &_isCollectionsActive},
                                              {views.wheel, &_isWheelActive}};
    for (const auto& [panel, isActive] : panels) {
        // Flags are set only for non-null panels, so this check also keeps null views away from
        // SetOpen.
        if (*isActive) {
            SetOpen(panel, *isActive, false);
        }
    }
}

void UIController::Back() {
    CloseAll();
}

void UIController::Toggle(View* panel, bool& isActive, ScrollView* scrollToTop) {
    // Read before CloseAll, which clears the flag isActive refers to; otherwise pressing an open
    // panel's button would open it again.
    const bool wasOpen = isActive;
    CloseAll();
    if (wasOpen || panel == nullptr) {
        return;
    }
    if (scrollToTop != nullptr) {
        scrollToTop->SetVerticalNormalizedPosition(1.0f);
    }
    SetOpen(panel, isActive, true);
}

void UIController::SetOpen(View* panel, bool& isActive, bool open) {
    panel->SetActive(open);
    isActive = open;
    OnNavigationChange.Invoke();
}

void UIController::ToggleShop() {
    Toggle(views.shop, _isShopActive, shopRect);
}

void UIController::ToggleMissions() {
    Toggle(views.missions, _isMissionsActive);
}

void UIController::ToggleProfile() {
    Toggle(views.profile, _isProfileActive);
    // The flag is false when this press closed the profile, and then the menus are left alone.
    if (_isProfileActive && clothes != nullptr) {
        clothes->CloseAllMenus();
    }
}

void UIController::ToggleCollections() {
    Toggle(views.collections, _isCollectionsActive);
}

void UIController::ToggleWheel() {
    Toggle(views.wheel, _isWheelActive);
}
