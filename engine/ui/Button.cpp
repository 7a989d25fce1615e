#include "engine/ui/Button.h"

#include <utility>

Button& Button::operator=(const Button& other) {
    interactable = other.interactable;
    return *this;
}

int Button::AddListener(std::function<void()> listener) {
    const int id = onClick_.Subscribe(std::move(listener));
    ids_.push_back(id);
    return id;
}

void Button::RemoveListener(int id) {
    onClick_.Unsubscribe(id);
    std::erase(ids_, id);
}

void Button::RemoveAllListeners() {
    // One by one, so a click in progress stays safe: the event only marks removed entries.
    for (const int id : ids_) {
        onClick_.Unsubscribe(id);
    }
    ids_.clear();
}
