/*
 * Checks the conversion of calendar fields to seconds since 1970. The fields count months from 0
 * and years from 1900, as struct tm does.
 */
#include "drumo/calendar.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace {

using namespace drumo;

CalendarFields date(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return {.second = s, .minute = min, .hour = h, .day = d, .month = m - 1, .year = y - 1900};
}

TEST(Calendar, UtcIsStrict) {
    CalendarFields f = date(2001, 1, 1);
    // The 31 years from 1970 to 2000 hold 8 leap days, 1972 to 2000.
    EXPECT_EQ(utc_from_fields(f), (31 * 365 + 8) * 86400LL);
    EXPECT_EQ(f.weekday, 1);
    EXPECT_EQ(f.yearday, 0);
    struct Case {
        CalendarFields fields;
        bool accepted;
    } cases[] = {
        {date(2000, 2, 29), true},     {date(2100, 2, 29), false},  {date(2001, 2, 29), false},
        {date(2001, 1, 1, 24), false}, {date(1969, 12, 31), false}, {date(2001, 1, 1, 0, 0, 61), true},
        {date(2001, 13, 1), false},
    };
    // A refused date gives a negative result; 2100 is no leap year, and second 61 passes.
    for (auto& c : cases) EXPECT_EQ(utc_from_fields(c.fields) >= 0, c.accepted);
    CalendarFields end = date(2000, 12, 31);
    utc_from_fields(end);
    // The 366th day of a leap year, counted from 0.
    EXPECT_EQ(end.yearday, 365);
    CalendarFields later = date(2040, 1, 1);
    EXPECT_GT(utc_from_fields(later), 2147483647LL);
}

TEST(Calendar, LocalTimeUsesTheZoneOffset) {
    // POSIX zone texts count westward, so "XXX-1" is one hour east of UTC and noon there is 11:00
    // UTC.
    setenv("TZ", "XXX-1", 1);
    tzset();
    CalendarFields f = date(1999, 6, 15, 12);
    CalendarFields utc = date(1999, 6, 15, 11);
    EXPECT_EQ(local_time_from_fields(f), utc_from_fields(utc));
    unsetenv("TZ");
    tzset();
}

}  // namespace
