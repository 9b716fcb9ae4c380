// Turning the date fields of an archive listing into a time: strict, so that a field out of its
// range refuses the whole date (-1) instead of spilling into the next unit.
#pragma once

#include <cstdint>

namespace drumo {

struct CalendarFields {
    int second = 0, minute = 0, hour = 0;
    int day = 1;    // of the month, from 1
    int month = 0;  // 0 = January
    int year = 70;  // years since 1900
    // Filled by the conversion.
    int weekday = 0, yearday = 0;
    bool daylight = false;
};

// The fields read as UTC; -1 refused.
int64_t utc_from_fields(CalendarFields& fields);
// The fields read as local time, with the zone's offset at that moment; -1 refused.
int64_t local_time_from_fields(CalendarFields& fields);

}  // namespace drumo
