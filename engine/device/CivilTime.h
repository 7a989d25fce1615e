#pragma once

#include "engine/device/DateTime.h"

#include <cstdint>

// Calendar dates and times of day as DateTime ticks (proleptic Gregorian, no time zone).
struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Days since 1970-01-01.
    static std::int64_t DaysFromCivil(int year, int month, int day);
    DateTime ToDateTime(DateTimeKind kind) const;
    static CivilTime FromDateTime(DateTime time);
};
