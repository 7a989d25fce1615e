/*
 * Converts between calendar fields and ticks by way of a day count. Both directions start the year
 * on 1 March, so the leap day comes last and one formula covers the month lengths. Days are
 * grouped in eras of 400 years, which are 146097 days each.
 */
#include "engine/device/CivilTime.h"

namespace {

constexpr std::int64_t SecondsPerDay = 86400;
// 0001-01-01, where ticks start, lies this many days before 1970-01-01.
constexpr std::int64_t DaysBeforeEpoch = 719162;

// Rounds down where plain division rounds towards zero: -1 by 400 gives -1, not 0. This holds for
// positive b only.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

} // namespace

// Days from civil date and back, after Howard Hinnant's public-domain date algorithms.
std::int64_t CivilTime::DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Months count from March as 0: for 1 May, (153 * 2 + 2) / 5 = 61, the days of March and
    // April.
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 days lie between 0000-03-01, where era 0 starts, and 1970-01-01.
    return era * 146097 + doe - 719468;
}

DateTime CivilTime::ToDateTime(DateTimeKind kind) const {
    const std::int64_t days = DaysFromCivil(year, month, day) + DaysBeforeEpoch;
    const std::int64_t seconds = days * SecondsPerDay + hour * 3600 + minute * 60 + second;
    return DateTime{seconds * DateTime::TicksPerSecond, kind};
}

CivilTime CivilTime::FromDateTime(DateTime time) {
    const std::int64_t seconds = FloorDiv(time.ticks, DateTime::TicksPerSecond);
    const std::int64_t z = FloorDiv(seconds, SecondsPerDay) - DaysBeforeEpoch + 719468;
    const std::int64_t secondOfDay = seconds - FloorDiv(seconds, SecondsPerDay) * SecondsPerDay;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365, or the last day of a leap year would fall
    // into the next: day 1460 gives 1459 / 365 = 3.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CivilTime civil;
    civil.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    civil.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    civil.year = static_cast<int>(yoe + era * 400 + (civil.month <= 2 ? 1 : 0));
    civil.hour = static_cast<int>(secondOfDay / 3600);
    civil.minute = static_cast<int>(secondOfDay / 60 % 60);
    civil.second = static_cast<int>(secondOfDay % 60);
    return civil;
}
