#pragma once

#include "engine/runtime/RoutineStep.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Component;

// Repeating timers, delayed calls and routines on the game's clock. Everything due in a frame
// runs in that frame, in order of due time, then of creation; a repeating timer that fell
// behind (a long frame) fires once for each period it passed. What is scheduled while the
// scheduler runs waits for the next frame at the earliest, so nothing loops within a frame.
// An entry with an owner dies with it: Component has helpers that pass itself.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Ids start at 1; 0 is never an id.
    int Repeat(std::function<void()> callback, double firstDelay, double period,
               const Component* owner = nullptr);
    int After(double delay, std::function<void()> callback, const Component* owner = nullptr);
    // Runs the routine's first step now; returns its id even when that step was its last.
    int StartRoutine(Routine routine, const Component* owner = nullptr);

    // Unknown and finished ids are ignored.
    void Cancel(int id);
    void CancelOwnedBy(const Component* owner);
    bool IsScheduled(int id) const;
    int count() const;

    // The engine sets the frame's time (seconds since the run began) before anything runs in
    // it, then calls Run once, after the Updates.
    void BeginFrame(double now, std::int64_t frame);
    void Run();
    double now() const { return now_; }
    // The time the earliest entry is due (a routine waiting for the next frame: now); infinity
    // when nothing waits.
    double NextDue() const;

  private:
    struct Entry;

    int Add(std::unique_ptr<Entry> entry);
    bool Arm(Entry& entry, RoutineStep step);
    void Fire(Entry& entry);
    Entry* Find(int id) const;
    std::int64_t FirstFrameForNew() const { return running_ ? frame_ + 1 : frame_; }

    std::vector<std::unique_ptr<Entry>> entries_;
    int nextId_ = 1;
    double now_ = 0.0;
    std::int64_t frame_ = 0;
    bool running_ = false;
};
