#pragma once

#include "engine/device/DateTime.h"

#include <cstdint>

// Local wall-clock time for the game. Simulated (headless, tests): it starts at the system's
// local time or a set time and moves on only by the frames' time, so an hour of play can pass
// in seconds. System (the window): it follows the system clock, shifted by any Set.
class Clock {
  public:
    // Game times are sums of float frame steps: a time this close to a mark counts as reached.
    static constexpr double Tolerance = 1e-6;

    enum class Mode { Simulated, System };

    explicit Clock(Mode mode = Mode::Simulated);

    // Local time, kind Local.
    DateTime Now() const;
    void Set(DateTime localTime);
    // Called by the engine with each frame's duration; only a simulated clock moves by it.
    void Advance(double seconds);
    Mode mode() const { return mode_; }

    // The system's local time now.
    static DateTime SystemNow();

  private:
    Mode mode_;
    std::int64_t ticks_ = 0; // simulated: the time now; system: the shift from the system
    double fraction_ = 0.0;  // simulated: ticks not yet added
};
