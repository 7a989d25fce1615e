/*
 * Owns components in creation order and drives their life cycle. Add wires a component to its
 * engine and scheduler and wakes it; the frame phases then walk the list through ForEachLive,
 * which skips the destroyed. Destroyed components keep their slot until a sweep, so positions hold
 * during a walk.
 */
#include "engine/runtime/ComponentList.h"

#include "engine/runtime/Component.h"

#include <utility>

ComponentList::~ComponentList() {
    DestroyAll();
}

Component& ComponentList::Add(std::unique_ptr<Component> component, Engine& engine,
                              Scheduler& scheduler) {
    Component& ref = *component;
    ref.engine_ = &engine;
    ref.scheduler_ = &scheduler;
    // Stored before Awake, so Awake already finds its component in the list. The reference
    // outlives a growing vector, because only the owning pointers move.
    items_.push_back(std::move(component));
    ref.Awake();
    // Set only after Awake returns: a SetEnabled(false) or Destroy made inside Awake just sets its
    // flag, and SyncActive then skips OnEnable.
    ref.awake_ = true;
    ref.SyncActive();
    return ref;
}

void ComponentList::Adopt(std::unique_ptr<Component> component) {
    items_.push_back(std::move(component));
}

void ComponentList::ForEachLive(const std::function<void(Component&)>& call) {
    // By index over the count at the start: components made meanwhile join at the end.
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *items_[i];
        if (!c.destroyed_) {
            call(c);
        }
    }
}

void ComponentList::StartNew() {
    ForEachLive([](Component& c) {
        if (c.enabled_ && !c.started_) {
            // Marked before the call, so Start runs once. A component disabled now stays unmarked
            // and starts in the first frame that finds it enabled.
            c.started_ = true;
            c.Start();
        }
    });
}

void ComponentList::Update(float dt) {
    ForEachLive([dt](Component& c) {
        if (c.enabled_ && c.started_) {
            c.Update(dt);
        }
    });
}

void ComponentList::Pause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void ComponentList::Quit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

void ComponentList::SweepDestroyed() {
    // Taken out before destruction, so a destructor that looks at the list sees it whole.
    Extract([](const Component& c) { return c.destroyed_; });
}

std::vector<std::unique_ptr<Component>> ComponentList::TakePersistent() {
    return Extract([](const Component& c) { return c.persistent_ && !c.destroyed_; });
}

// Splits the list in one pass, both parts in creation order. A caller that drops the result, as
// SweepDestroyed does, destroys those components.
std::vector<std::unique_ptr<Component>>
ComponentList::Extract(const std::function<bool(const Component&)>& take) {
    std::vector<std::unique_ptr<Component>> taken;
    std::vector<std::unique_ptr<Component>> kept;
    for (auto& c : items_) {
        (take(*c) ? taken : kept).push_back(std::move(c));
    }
    items_ = std::move(kept);
    return taken;
}

// Two passes: every OnDisable runs while all components still exist, and only then are they
// deleted.
void ComponentList::DestroyAll() {
    // Latest first: later components lean on earlier ones.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        (*it)->Destroy();
    }
    while (!items_.empty()) {
        std::unique_ptr<Component> last = std::move(items_.back());
        items_.pop_back();
        last.reset();
    }
}
