#pragma once

#include <functional>

class View;

// Marks a view as a layer (a panel, a popup) that the player can close as on a phone, without
// aiming for its close control: Escape (the back button) closes the top-most shown layer, and
// a tap outside the layer that lands on no button (its backdrop, an empty spot) closes it too
// and presses nothing else. Closing presses `closeControl` as a finger would, so that control's
// own listeners, and its interactable flag while the layer is still opening, decide.
struct Dismissable {
    View* closeControl = nullptr;
    // False for a layer whose choice a stray tap must not make: then only Escape closes it.
    bool closesOnTapOutside = true;
    // True while something in the layer must finish where it is (a wheel turning): the layer
    // then holds the screen, Back closes nothing and a press outside it reaches nothing.
    std::function<bool()> busy;

    bool Busy() const { return busy && busy(); }
};
