#include "engine/ui/Button.h"

#include <algorithm>

Button& Button::operator=(const Button& other) {
    interactable = other.interactable;
    return *this;
}

int Button::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Click() {
    // A listener may add or remove listeners (or destroy the view); run the ones of this moment.
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) {
        entry.second();
    }
}
