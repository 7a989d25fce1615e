#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

#include <vector>

class UIController;
class View;

// The bottom menu's mark: under the button of the panel open, or else of the screen shown. It
// follows every change of the navigation, not only the menu's own presses.
class MenuMark : public Component {
  public:
    // Each button's mark; an absent one is skipped.
    struct Views {
        std::vector<View*> screens; // by screen index
        View* shop = nullptr;
        View* wheel = nullptr;
        View* collections = nullptr;
        View* profile = nullptr;
    };

    MenuMark(Views views, UIController& ui);

  private:
    void Show() const;

    Views views;
    UIController& ui;
    Subscription navigationChanged;
};
