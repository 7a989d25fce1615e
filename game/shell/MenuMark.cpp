/*
 * Recomputes every mark from the UIController's current state, once at construction and again at
 * each navigation change, so no mark depends on what was shown before.
 */
#include "game/shell/MenuMark.h"

#include "engine/ui/View.h"
#include "game/shell/UIController.h"

#include <utility>

namespace {

void SetShown(View* mark, bool shown) {
    if (mark != nullptr) {
        mark->SetActive(shown);
    }
}

} // namespace

MenuMark::MenuMark(Views views, UIController& ui) : views(std::move(views)), ui(ui) {
    navigationChanged = ui.OnNavigationChange.Subscribe([this] { Show(); });
    // The subscription reports only later changes, so the opening state is drawn here.
    Show();
}

void MenuMark::Show() const {
    const std::pair<View*, bool> panels[] = {{views.shop, ui.isShopActive()},
                                             {views.wheel, ui.isWheelActive()},
                                             {views.collections, ui.isCollectionsActive()},
                                             {views.profile, ui.isProfileActive()}};
    bool anyPanel = false;
    for (const auto& [mark, open] : panels) {
        SetShown(mark, open);
        anyPanel = anyPanel || open;
    }
    for (std::size_t screen = 0; screen < views.screens.size(); ++screen) {
        // An open panel clears all screen marks, even that of the current position; with none
        // open, position 2 marks only entry 2.
        SetShown(views.screens[screen],
                 !anyPanel && ui.currentPosition() == static_cast<int>(screen));
    }
}
