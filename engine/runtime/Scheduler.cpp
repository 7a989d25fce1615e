/*
 * Keeps timers, delayed calls and routines in one list and fires the due ones in order of due
 * time, then of creation. BeginFrame must set the time and frame before Run, since delays count
 * from that stored time, which stays fixed within a frame. Cancelling only marks an entry dead;
 * Run erases the dead at its end, so callbacks may add or cancel entries while it works.
 */
#include "engine/runtime/Scheduler.h"

#include "engine/device/Clock.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <utility>

// Due only when both `due` and `dueFrame` are reached. A set `routine` decides which of the two
// functions Fire calls; a negative period means a single call.
struct Scheduler::Entry {
    int id = 0;
    std::function<void()> callback; // timers and delayed calls
    Routine routine;                // routines
    double due = 0.0;
    std::int64_t dueFrame = 0;
    double period = -1.0; // repeating timers only
    const Component* owner = nullptr;
    bool live = true;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

int Scheduler::Repeat(std::function<void()> callback, double firstDelay, double period,
                      const Component* owner) {
    auto entry = std::make_unique<Entry>();
    entry->callback = std::move(callback);
    entry->due = now_ + firstDelay;
    entry->dueFrame = FirstFrameForNew();
    // Clamped because a negative period marks a one-shot entry: -3 becomes 0, which fires once per
    // frame.
    entry->period = std::max(period, 0.0);
    entry->owner = owner;
    return Add(std::move(entry));
}

int Scheduler::After(double delay, std::function<void()> callback, const Component* owner) {
    auto entry = std::make_unique<Entry>();
    entry->callback = std::move(callback);
    entry->due = now_ + delay;
    entry->dueFrame = FirstFrameForNew();
    entry->owner = owner;
    return Add(std::move(entry));
}

int Scheduler::StartRoutine(Routine routine, const Component* owner) {
    auto entry = std::make_unique<Entry>();
    entry->routine = std::move(routine);
    entry->owner = owner;
    Entry& ref = *entry;
    const int id = Add(std::move(entry));
    // Entries are erased only at the end of Run, so ref outlives the step.
    const RoutineStep step = ref.routine();
    // `live` is tested first: a step that cancels its own routine, for instance by destroying its
    // owner, is not armed again.
    ref.live = ref.live && Arm(ref, step);
    return id;
}

int Scheduler::Add(std::unique_ptr<Entry> entry) {
    entry->id = nextId_++;
    entries_.push_back(std::move(entry));
    return entries_.back()->id;
}

bool Scheduler::Arm(Entry& entry, RoutineStep step) {
    switch (step.kind) {
    case RoutineStep::Kind::NextFrame:
        entry.due = now_;
        entry.dueFrame = frame_ + 1;
        return true;
    case RoutineStep::Kind::Seconds:
        // Counts from this frame's time, not the old due time: a one-second wait due at 5.0 but
        // run at 5.2 ends at 6.2.
        entry.due = now_ + step.seconds;
        entry.dueFrame = FirstFrameForNew();
        return true;
    case RoutineStep::Kind::Done:
        break;
    }
    return false;
}

void Scheduler::Cancel(int id) {
    if (Entry* entry = Find(id)) {
        entry->live = false;
    }
}

void Scheduler::CancelOwnedBy(const Component* owner) {
    for (auto& entry : entries_) {
        if (entry->owner == owner) {
            entry->live = false;
        }
    }
}

bool Scheduler::IsScheduled(int id) const {
    return Find(id) != nullptr;
}

int Scheduler::count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->live; }));
}

Scheduler::Entry* Scheduler::Find(int id) const {
    for (const auto& entry : entries_) {
        if (entry->id == id && entry->live) {
            return entry.get();
        }
    }
    return nullptr;
}

double Scheduler::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& entry : entries_) {
        if (entry->live) {
            next = std::min(next, entry->due);
        }
    }
    return next;
}

void Scheduler::BeginFrame(double now, std::int64_t frame) {
    now_ = now;
    frame_ = frame;
}

void Scheduler::Run() {
    using Due = std::pair<double, int>; // due time, then id: the order of creation
    std::priority_queue<Due, std::vector<Due>, std::greater<>> queue;
    auto isDue = [this](const Entry& e) {
        return e.live && e.dueFrame <= frame_ && e.due <= now_ + Clock::Tolerance;
    };
    for (const auto& entry : entries_) {
        if (isDue(*entry)) {
            queue.emplace(entry->due, entry->id);
        }
    }
    running_ = true;
    while (!queue.empty()) {
        Entry* entry = Find(queue.top().second);
        queue.pop();
        if (entry == nullptr || !isDue(*entry)) {
            continue;
        }
        Fire(*entry);
        // A repeating timer catches up here: with period 1, due at 1 and the time now 3.5, it
        // fires for 1, 2 and 3 and stops at 4, its calls interleaved with other entries by due
        // time.
        if (isDue(*entry)) {
            queue.emplace(entry->due, entry->id);
        }
    }
    running_ = false;
    std::erase_if(entries_, [](const auto& e) { return !e->live; });
}

void Scheduler::Fire(Entry& entry) {
    if (entry.routine) {
        const RoutineStep step = entry.routine();
        entry.live = entry.live && Arm(entry, step);
        return;
    }
    const bool repeats = entry.period >= 0.0;
    if (!repeats) {
        // Dead before the call, so IsScheduled is already false inside the callback; the entry
        // itself stays until Run erases it.
        entry.live = false;
        entry.callback();
        return;
    }
    // Re-armed before the call, so a callback that cancels its own timer is obeyed.
    if (entry.period > 0.0) {
        entry.due += entry.period;
    } else {
        // Without the next frame as a bound, a zero period would stay due and Run would never end.
        entry.due = now_;
        entry.dueFrame = frame_ + 1;
    }
    entry.callback();
}
