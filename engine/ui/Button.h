#pragma once

#include "engine/runtime/Event.h"

#include <functional>
#include <utility>
#include <vector>

// A pressable control. Click listeners run in the order they were added; one removed during a
// click is not called after its removal, one added during a click first runs on the next. A
// copy (a view instantiated from a template) keeps the interactable flag but no listeners:
// whoever makes the copy wires it.
class Button {
  public:
    bool interactable = true;

    Button() = default;
    Button(const Button& other) : interactable(other.interactable) {}
    Button& operator=(const Button& other);

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const { return onClick_.count(); }

    // Runs the listeners, whether or not the button is interactable: hit testing decides that.
    void Click() { onClick_.Invoke(); }

    // Listeners of a press refused because the button is not interactable, so the player
    // hears or sees why nothing happened. Kept for the button's life.
    void AddRefusedListener(std::function<void()> listener);
    void Refuse() { onRefused_.Invoke(); }

  private:
    Event<Button> onClick_;
    std::vector<std::pair<int, Subscription>> listeners_;
    Event<Button> onRefused_;
    std::vector<Subscription> refusedListeners_;
    int nextId_ = 1;
};
