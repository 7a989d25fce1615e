#include "engine/runtime/Component.h"

#include "engine/runtime/Engine.h"

#include <utility>

void Component::SetEnabled(bool enabled) {
    if (destroyed_) {
        return;
    }
    enabled_ = enabled;
    SyncActive();
}

void Component::SyncActive() {
    const bool wanted = awake_ && enabled_ && !destroyed_;
    if (wanted == active_) {
        return;
    }
    active_ = wanted;
    if (wanted) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::Destroy() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    SyncActive();
    if (engine_ != nullptr) {
        engine_->scheduler().CancelOwnedBy(this);
    }
}

int Component::Invoke(std::function<void()> callback, double delay) {
    return engine().scheduler().After(delay, std::move(callback), this);
}

int Component::InvokeRepeating(std::function<void()> callback, double firstDelay, double period) {
    return engine().scheduler().Repeat(std::move(callback), firstDelay, period, this);
}

int Component::StartRoutine(Routine routine) {
    return engine().scheduler().StartRoutine(std::move(routine), this);
}

void Component::CancelInvoke(int id) {
    engine().scheduler().Cancel(id);
}
