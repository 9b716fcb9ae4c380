/*
 * Checks calendar fields and converts them to seconds since 1970 by arithmetic, without the C
 * library's normalising. The local conversion builds on the UTC one and learns the zone's offset
 * by running it twice.
 */
#include "drumo/calendar.h"

#include <ctime>

namespace drumo {

namespace {

constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in(int month, int year) {
    return month == 1 && leap(year) ? 29 : month_days[month];
}

}  // namespace

int64_t utc_from_fields(CalendarFields& f) {
    int year = f.year + 1900;
    if (year < 1970 || f.month < 0 || f.month > 11) return -1;
    if (f.day < 1 || f.day > days_in(f.month, year)) return -1;
    // Seconds run up to 61, the range that older C libraries allow for leap seconds.
    if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 61) return -1;
    int yearday = f.day - 1;
    for (int m = 0; m < f.month; ++m) yearday += days_in(m, year);
    int64_t y = f.year;
    // The quotients count the leap days of past years. For 1 January 2001, y is 101: 365*31 + 8 +
    // 1 - 1 gives 11323 days.
    int64_t days = yearday + 365 * (y - 70) + (y - 69) / 4 + (y + 299) / 400 - (y - 1) / 100;
    f.yearday = yearday;
    // Day 0, 1 January 1970, was a Thursday, hence the 4 with Sunday as 0.
    f.weekday = static_cast<int>((days + 4) % 7);
    f.daylight = false;
    return f.second + 60 * f.minute + 3600 * f.hour + 86400 * days;
}

int64_t local_time_from_fields(CalendarFields& fields) {
    // Works on a copy because the conversion writes to its argument; a refused date leaves the
    // caller's fields alone.
    CalendarFields given = fields;
    int64_t t = utc_from_fields(given);
    if (t < 0) return -1;
    std::time_t as_time = static_cast<std::time_t>(t);
    std::tm local{};
    if (!localtime_r(&as_time, &local)) return -1;
    CalendarFields back{.second = local.tm_sec,
                        .minute = local.tm_min,
                        .hour = local.tm_hour,
                        .day = local.tm_mday,
                        .month = local.tm_mon,
                        .year = local.tm_year};
    int64_t u = utc_from_fields(back);
    if (u < 0) return -1;
    // The difference u - t is the zone's offset. One hour east of UTC, 12:00 reads back as 13:00,
    // so the result is 11:00 UTC.
    int64_t result = t - (u - t);
    std::time_t result_time = static_cast<std::time_t>(result);
    std::tm at{};
    if (localtime_r(&result_time, &at)) {
        fields.weekday = at.tm_wday;
        fields.yearday = at.tm_yday;
        fields.daylight = at.tm_isdst > 0;
    }
    return result;
}

}  // namespace drumo
