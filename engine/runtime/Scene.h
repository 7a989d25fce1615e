#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/ComponentList.h"
#include "engine/ui/View.h"

#include <memory>
#include <string>
#include <utility>

class Engine;
class Scheduler;

// One loaded scene: its view tree and its components, created by the scene's builder in the
// order the game relies on. The scene owns both; components hold plain pointers to views.
class Scene {
  public:
    Scene(std::string name, Engine& engine, Scheduler& scheduler);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    View& root() { return *root_; }
    const View& root() const { return *root_; }
    Engine& engine() const { return engine_; }

    // Creates a component; its Awake runs before this returns.
    template <typename T, typename... Args> T& Add(Args&&... args) {
        return Adopt(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Takes a component built and wired by the caller; its Awake runs before this returns.
    template <typename T> T& Adopt(std::unique_ptr<T> component) {
        T& ref = *component;
        components_.Add(std::move(component), engine_, scheduler_);
        return ref;
    }

    // The first component of type T in creation order, or nullptr.
    template <typename T> T* Find() const {
        for (int i = 0; i < components_.count(); ++i) {
            if (auto* found = dynamic_cast<T*>(components_.at(i))) {
                return found;
            }
        }
        return nullptr;
    }

    ComponentList& components() { return components_; }

  private:
    std::string name_;
    Engine& engine_;
    Scheduler& scheduler_;
    std::unique_ptr<View> root_;
    ComponentList components_;
};
