#pragma once

#include <functional>
#include <utility>
#include <vector>

// A pressable control. Click listeners run in the order they were added. A copy (a view
// instantiated from a template) keeps the interactable flag but no listeners: whoever makes
// the copy wires it.
class Button {
  public:
    using Listener = std::function<void()>;

    bool interactable = true;

    Button() = default;
    Button(const Button& other) : interactable(other.interactable) {}
    Button& operator=(const Button& other);

    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Runs the listeners, whether or not the button is interactable: hit testing decides that.
    void Click();

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};
