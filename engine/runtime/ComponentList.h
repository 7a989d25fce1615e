#pragma once

#include <functional>
#include <memory>
#include <vector>

class Component;
class Engine;
class Scheduler;

// Components in creation order, and the life cycle calls over them. Components added while the
// list is walked join at its end and are first walked by the next phase that reaches them
// (Start in the next frame); removal waits for SweepDestroyed at the end of the frame.
class ComponentList {
  public:
    ComponentList() = default;
    ~ComponentList();
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    // Runs Awake and OnEnable inside this call.
    Component& Add(std::unique_ptr<Component> component, Engine& engine, Scheduler& scheduler);
    // Takes a component as it is (moving between lists), without life cycle calls.
    void Adopt(std::unique_ptr<Component> component);

    void StartNew();
    void Update(float dt);
    void Pause(bool paused);
    void Quit();
    void SweepDestroyed();

    // Removes the components that asked to survive a scene change, in order.
    std::vector<std::unique_ptr<Component>> TakePersistent();
    // OnDisable for the enabled ones, then destruction, latest first.
    void DestroyAll();

    int count() const { return static_cast<int>(items_.size()); }
    Component* at(int i) const { return items_[static_cast<std::size_t>(i)].get(); }

  private:
    void ForEachLive(const std::function<void(Component&)>& call);
    std::vector<std::unique_ptr<Component>>
    Extract(const std::function<bool(const Component&)>& take);

    std::vector<std::unique_ptr<Component>> items_;
};
