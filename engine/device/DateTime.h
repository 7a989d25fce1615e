#pragma once

#include <cstdint>

// A point in time as .NET counts it: 100-nanosecond ticks since 0001-01-01 00:00, and a kind.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};
