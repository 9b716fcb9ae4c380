// Dates and times of day as pure functions: the proleptic Gregorian calendar counted in base days
// from 1 January 0001 (a Monday), and the text forms DATE and TIME read and write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::builtins {

struct CalendarDate {
    std::int64_t year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::int64_t microseconds = 0;
};

std::int64_t days_before_year(std::int64_t year);
bool is_leap_year(std::int64_t year);
std::int64_t base_day(const CalendarDate& date);
CalendarDate date_of_base_day(std::int64_t base);
int day_of_year(const CalendarDate& date);  // 1-based
int weekday(std::int64_t base);             // 0 = Sunday

// DATE's output formats but T (which needs the local time zone): B C D E I M N O S U W.
std::string format_date(char option, const CalendarDate& date);
// DATE's input formats but T: B D E I N O S U. The current year decides D and two-digit years.
std::optional<CalendarDate> parse_date(std::string_view text, char format, std::int64_t current_year);

// TIME's output formats that depend only on the time of day: C H L M N S.
std::string format_time(char option, const TimeOfDay& time);
// TIME's input formats but T: C H L M N S.
std::optional<TimeOfDay> parse_time(std::string_view text, char format);

// An elapsed time: "%ld.%06ld", or ".%06ld" when the seconds are 0.
std::string format_elapsed(std::int64_t microseconds);

}  // namespace orvane::builtins
