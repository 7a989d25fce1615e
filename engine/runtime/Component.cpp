/*
 * Folds the awake, enabled and destroyed flags into one active state, so OnEnable and OnDisable
 * strictly alternate, and hands timers to the scheduler with this component as their owner.
 */
#include "engine/runtime/Component.h"

#include "engine/runtime/Scheduler.h"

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
    // Stored before the hook runs, so a SetEnabled or Destroy made inside it compares against the
    // new state.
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
    // Comes after OnDisable, so timers started there are cancelled too.
    if (scheduler_ != nullptr) {
        scheduler_->CancelOwnedBy(this);
    }
}

int Component::Invoke(std::function<void()> callback, double delay) {
    return scheduler_->After(delay, std::move(callback), this);
}

int Component::InvokeRepeating(std::function<void()> callback, double firstDelay, double period) {
    return scheduler_->Repeat(std::move(callback), firstDelay, period, this);
}

int Component::StartRoutine(Routine routine) {
    return scheduler_->StartRoutine(std::move(routine), this);
}

void Component::CancelInvoke(int id) {
    scheduler_->Cancel(id);
}
