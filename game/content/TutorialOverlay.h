#pragma once

#include <string>

// One step's overlay of the tutorial, as authored.
struct TutorialOverlay {
    // The key of its sentence in the screen texts.
    std::string text;
    // The view path of the control it points at; empty for none.
    std::string target;
    // Pointed at instead while the target is off the screen (the ages button while the mines
    // screen shows); empty for none.
    std::string fallback;
    // Whether the overlay carries its own continue control.
    bool hasContinue = false;
    // A step that asks for a purchase: the sentence shown instead while the target cannot be
    // paid (empty for a step that asks for none), and the view paths of the labels with what
    // the player has and what the purchase costs, shown in the bubble as one price.
    std::string waitText;
    std::string have;
    std::string price;
};
