/*
 * Keeps one number, ticks_, that is the time itself when simulated and an offset when following
 * the system, so Now and Set both branch on the mode. SystemNow joins the C library's local
 * calendar fields with the microseconds they leave out.
 */
#include "engine/device/Clock.h"

#include "engine/device/CivilTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

Clock::Clock(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Simulated) {
        ticks_ = SystemNow().ticks;
    }
}

DateTime Clock::Now() const {
    const std::int64_t ticks = mode_ == Mode::Simulated ? ticks_ : SystemNow().ticks + ticks_;
    return DateTime{ticks, DateTimeKind::Local};
}

void Clock::Set(DateTime localTime) {
    // A leftover part of a tick belongs to the old time.
    fraction_ = 0.0;
    ticks_ = mode_ == Mode::Simulated ? localTime.ticks : localTime.ticks - SystemNow().ticks;
}

void Clock::Advance(double seconds) {
    if (mode_ != Mode::Simulated) {
        return;
    }
    // Whole ticks only, the rest carried, so many small frames add up exactly.
    fraction_ += seconds * static_cast<double>(DateTime::TicksPerSecond);
    // A frame of 1/60 s is about 166666.67 ticks: 166666 are added and 0.67 waits.
    const double whole = std::floor(fraction_);
    ticks_ += static_cast<std::int64_t>(whole);
    fraction_ -= whole;
}

DateTime Clock::SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The tm fields count years from 1900 and months from 0.
    const CivilTime civil{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec};
    const std::int64_t micros =
        duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    DateTime time = civil.ToDateTime(DateTimeKind::Local);
    time.ticks += micros * (DateTime::TicksPerSecond / 1'000'000);
    return time;
}
