#include "engine/ui/Button.h"

#include <utility>

Button& Button::operator=(const Button& other) {
    interactable = other.interactable;
    return *this;
}

int Button::AddListener(std::function<void()> listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, onClick_.Subscribe(std::move(listener)));
    return id;
}

void Button::AddRefusedListener(std::function<void()> listener) {
    refusedListeners_.push_back(onRefused_.Subscribe(std::move(listener)));
}

void Button::RemoveListener(int id) {
    // Dropping the token disconnects it; a click in progress stays safe, the event only marks
    // removed entries.
    std::erase_if(listeners_, [id](const auto& listener) { return listener.first == id; });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}
