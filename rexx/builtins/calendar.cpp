/*
 * Converts dates and times of day between their text forms and plain structures, and counts days
 * so that one date form can be turned into another. The parsers fill a CalendarDate or TimeOfDay,
 * or return nothing for a text that does not fit; the formatters take such a structure and do not
 * check its fields. Day counts tie the date half together: base_day and date_of_base_day go
 * between a date and its number, both building on days_before_year. Nothing is kept between calls,
 * so the current year is passed in.
 */
#include "rexx/builtins/calendar.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "rexx/builtins/arguments.h"
#include "rexx/values/characters.h"

namespace orvane::builtins {

namespace {

constexpr std::array<std::string_view, 12> month_names = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> weekday_names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};
constexpr std::array<int, 12> month_days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The month must be 1..12, as it indexes the table; checked tests the month before it calls this.
int days_in_month(std::int64_t year, int month) {
    return month == 2 && is_leap_year(year) ? 29 : month_days[static_cast<std::size_t>(month - 1)];
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!is_digit(c)) return false;
    return true;
}

// The digit test comes first because from_chars alone would accept a minus sign and stop quietly
// at a stray character. A number too large for 64 bits gives nothing.
std::optional<std::int64_t> digits_value(std::string_view text) {
    if (!all_digits(text)) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

// A day number is read as far as it goes: blanks before it, a sign, then digits up to the first
// other character ("12x" is 12). Only a text of zeros may read as 0; nothing is a number too big.
std::optional<std::int64_t> leading_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    std::int64_t value = 0;
    if (i > start) {
        auto [end, error] = std::from_chars(text.data() + start, text.data() + i, value);
        if (error != std::errc()) return std::nullopt;
    }
    // The value is also 0 when no digits were found, so the text itself is examined: "000" is 0,
    // while "-0", "0x" and "abc" give nothing.
    if (value == 0 && (text.empty() || text.find_first_not_of('0') != std::string_view::npos)) return std::nullopt;
    // The digits were read without their sign, so the value is at most the largest 64-bit integer
    // and negating it cannot overflow.
    return negative ? -value : value;
}

// The tests run left to right, so days_in_month sees a valid month. Year 0 is accepted, and 29
// February passes just in leap years.
std::optional<CalendarDate> checked(CalendarDate date) {
    if (date.month < 1 || date.month > 12 || date.year < 0 || date.day < 1 ||
        date.day > days_in_month(date.year, date.month))
        return std::nullopt;
    return date;
}

// The split between centuries moves with the current year: in 2024 the limit is 74, so 74 becomes
// 2074 and 75 becomes 1975.
std::int64_t two_digit_year(std::int64_t yy, std::int64_t current_year) {
    return yy <= current_year - 1950 ? 2000 + yy : 1900 + yy;
}

std::string two(std::int64_t n) {
    char text[24];
    (void)std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
}

}  // namespace

// 2000 is a leap year by the 400 rule, 1900 is not.
bool is_leap_year(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Counts the days of the years from 1 to year - 1, so year 1 gives 0 and 2001 gives 2000 * 365 +
// 500 - 20 + 5 = 730485.
std::int64_t days_before_year(std::int64_t year) {
    std::int64_t y = year - 1;
    return y * 365 + (y / 4 - y / 100 + y / 400);
}

// 1 March of a leap year is 31 + 29 + 1 = 61.
int day_of_year(const CalendarDate& date) {
    int days = date.day;
    for (int m = 1; m < date.month; ++m) days += days_in_month(date.year, m);
    return days;
}

// day_of_year counts from 1 and base days from 0, hence the - 1: 1 January 0001 is 0.
std::int64_t base_day(const CalendarDate& date) {
    return days_before_year(date.year) + day_of_year(date) - 1;
}

// The base must not be negative; parse_date shifts earlier days forward before it calls this.
CalendarDate date_of_base_day(std::int64_t base) {
    // The year is estimated from the 400-year cycle and then corrected by a step or two, in a width
    // that no day number of 19 digits can overflow.
    auto days_before = [](std::int64_t year) {
        __int128 y = year - 1;
        return y * 365 + (y / 4 - y / 100 + y / 400);
    };
    constexpr std::int64_t cycle_days = 146097;
    CalendarDate date;
    // Whole cycles are split off first so that multiplying by 400 touches a remainder below 146097
    // and cannot overflow. Base 730485 is exactly 5 cycles, giving 2000 + 0 + 1 = 2001, which
    // neither loop below needs to change.
    date.year = base / cycle_days * 400 + base % cycle_days * 400 / cycle_days + 1;
    while (date.year > 1 && days_before(date.year) > base) --date.year;
    while (days_before(date.year + 1) <= base) ++date.year;
    // The loops leave a year that starts on or before base, so the 64-bit function is wide enough
    // again. The remainder counts from 0 within the year, and whole months are then taken off it.
    std::int64_t remaining = base - days_before_year(date.year);
    date.month = 1;
    while (remaining >= days_in_month(date.year, date.month)) remaining -= days_in_month(date.year, date.month++);
    date.day = static_cast<int>(remaining) + 1;
    return date;
}

// Base 0 gives 8 % 7 = 1, a Monday.
int weekday(std::int64_t base) {
    return static_cast<int>((base + 8) % 7);
}

std::string format_date(char option, const CalendarDate& date) {
    std::int64_t base = base_day(date);
    std::int64_t yy = date.year % 100;
    char text[64];
    switch (option) {
    case 'B': return std::to_string(base);
    // Days within the century, counted from 1: for 2024 the start is days_before_year(2000), so 1
    // January 2000 is day 1.
    case 'C': return std::to_string(base - days_before_year(date.year / 100 * 100) + 1);
    case 'D': return std::to_string(day_of_year(date));
    case 'E': return two(date.day) + "/" + two(date.month) + "/" + two(yy);
    case 'I':
        (void)std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(date.year), date.month,
                            date.day);
        return text;
    case 'M': return std::string(month_names[static_cast<std::size_t>(date.month - 1)]);
    case 'O': return two(yy) + "/" + two(date.month) + "/" + two(date.day);
    case 'S':
        (void)std::snprintf(text, sizeof text, "%04lld%02d%02d", static_cast<long long>(date.year), date.month,
                            date.day);
        return text;
    case 'U': return two(date.month) + "/" + two(date.day) + "/" + two(yy);
    case 'W': return std::string(weekday_names[static_cast<std::size_t>(weekday(base))]);
    // N and any letter without a case take the form below, such as "5 Mar 2024": the day is not
    // padded, and the month name is cut to three characters.
    default: break;
    }
    (void)std::snprintf(text, sizeof text, "%d %.3s %4lld", date.day,
                        month_names[static_cast<std::size_t>(date.month - 1)].data(),
                        static_cast<long long>(date.year));
    return text;
}

std::optional<CalendarDate> parse_date(std::string_view text, char format, std::int64_t current_year) {
    switch (format) {
    case 'B':
    case 'D': {
        if (text.size() > 19) return std::nullopt;
        auto value = leading_number(text);
        if (!value) return std::nullopt;
        // Day 1 of D is 1 January, so one is taken off: 60 in 2024 is 29 February. The number is
        // not held to the year's length, so 366 in 2023 runs on to 1 January 2024.
        std::int64_t base = format == 'B' ? *value : *value - 1 + days_before_year(current_year);
        if (base >= 0) return date_of_base_day(base);
        // A day before 1 January 0001 lies in year 0 or earlier, found through whole 400-year
        // cycles, which repeat the calendar exactly.
        constexpr std::int64_t cycle_days = 146097;
        // Rounds up to enough cycles to make the base non-negative. For base -1 that is 1 cycle:
        // day 146096 is 31 December 400, and taking 400 years off gives 31 December of year 0.
        std::int64_t cycles = (cycle_days - 1 - base) / cycle_days;
        CalendarDate date = date_of_base_day(base + cycles * cycle_days);
        date.year -= cycles * 400;
        return date;
    }
    case 'E':
    case 'O':
    case 'U': {
        if (text.size() != 8 || (text[2] != '/' && text[5] != '/')) return std::nullopt;
        auto a = digits_value(text.substr(0, 2)), b = digits_value(text.substr(3, 2)),
             c = digits_value(text.substr(6, 2));
        if (!a || !b || !c) return std::nullopt;
        CalendarDate date;
        std::int64_t yy;
        if (format == 'E')
            date.day = static_cast<int>(*a), date.month = static_cast<int>(*b), yy = *c;
        else if (format == 'O')
            yy = *a, date.month = static_cast<int>(*b), date.day = static_cast<int>(*c);
        else
            date.month = static_cast<int>(*a), date.day = static_cast<int>(*b), yy = *c;
        // The century has to be settled before checked runs, since whether 29 February exists
        // depends on the full year.
        date.year = two_digit_year(yy, current_year);
        return checked(date);
    }
    case 'I': {
        if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
        auto y = digits_value(text.substr(0, 4)), m = digits_value(text.substr(5, 2)),
             d = digits_value(text.substr(8, 2));
        if (!y || !m || !d) return std::nullopt;
        return checked({*y, static_cast<int>(*m), static_cast<int>(*d)});
    }
    case 'S': {
        if (text.size() != 8) return std::nullopt;
        auto y = digits_value(text.substr(0, 4)), m = digits_value(text.substr(4, 2)),
             d = digits_value(text.substr(6, 2));
        if (!y || !m || !d) return std::nullopt;
        return checked({*y, static_cast<int>(*m), static_cast<int>(*d)});
    }
    default: break;
    }
    // N: d Mon yyyy or dd Mon yyyy.
    if (text.size() != 10 && text.size() != 11) return std::nullopt;
    // A blank, the month, a blank and the year take 9 characters, so the rest, 1 or 2, is the day.
    std::size_t day_width = text.size() - 9;
    if (text[day_width] != ' ' || text[day_width + 4] != ' ') return std::nullopt;
    auto day = digits_value(text.substr(0, day_width));
    auto year = digits_value(text.substr(day_width + 5));
    auto month_text = text.substr(day_width + 1, 3);
    int month = 0;
    // The comparison is case-sensitive: "Mar" is found, "MAR" leaves month at 0 and is refused
    // below.
    for (std::size_t m = 0; m < month_names.size(); ++m)
        if (month_names[m].substr(0, 3) == month_text) month = static_cast<int>(m) + 1;
    if (!day || !year || month == 0) return std::nullopt;
    return checked({*year, month, static_cast<int>(*day)});
}

std::string format_time(char option, const TimeOfDay& time) {
    char text[64];
    switch (option) {
    case 'C': {
        // Hours 0 and 12 both leave 0 here and are written as 12: five past midnight is "12:05am",
        // five past noon "12:05pm".
        int hour = time.hours % 12;
        (void)std::snprintf(text, sizeof text, "%d:%02d%s", hour == 0 ? 12 : hour, time.minutes,
                            time.hours < 12 ? "am" : "pm");
        return text;
    }
    case 'H': return std::to_string(time.hours);
    case 'L':
        (void)std::snprintf(text, sizeof text, "%02d:%02d:%02d.%06lld", time.hours, time.minutes, time.seconds,
                            static_cast<long long>(time.microseconds));
        return text;
    case 'M': return std::to_string(time.hours * 60 + time.minutes);
    case 'S': return std::to_string(time.hours * 3600 + time.minutes * 60 + time.seconds);
    default: break;
    }
    (void)std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
    return text;
}

std::optional<TimeOfDay> parse_time(std::string_view text, char format) {
    TimeOfDay time;
    switch (format) {
    case 'C': {
        // The colon may follow one or two hour digits; 0 stands for no colon in either place.
        std::size_t colon = text.size() > 2 && text[1] == ':' ? 1 : text.size() > 3 && text[2] == ':' ? 2 : 0;
        if (colon == 0 || text.size() < colon + 5) return std::nullopt;
        auto hour = digits_value(text.substr(0, colon));
        auto minutes = digits_value(text.substr(colon + 1, 2));
        auto half = text.substr(colon + 3, 2);
        if (!hour || !minutes || *minutes > 59 || (half != "am" && half != "pm")) return std::nullopt;
        // Hour zero is taken only as "00", so "00:15am" is read and "0:15am" is not.
        if (*hour == 0 && text.substr(0, colon) != "00") return std::nullopt;
        if (*hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12:15am is hour 0, 12:15pm
        // is hour 12 and 1:15pm is hour 13.
        time.hours = static_cast<int>(*hour % 12) + (half == "pm" ? 12 : 0);
        time.minutes = static_cast<int>(*minutes);
        return time;
    }
    case 'H':
    case 'M':
    case 'S': {
        auto value = whole_number(text);
        if (!value || *value < 0) return std::nullopt;
        std::int64_t seconds = *value * (format == 'H' ? 3600 : format == 'M' ? 60 : 1);
        // All three units are now seconds, so one test refuses 24 hours, 1440 minutes or 86400
        // seconds. A value of 3725 seconds becomes 1:02:05.
        if (seconds / 3600 > 23) return std::nullopt;
        time.hours = static_cast<int>(seconds / 3600);
        time.minutes = static_cast<int>(seconds / 60 % 60);
        time.seconds = static_cast<int>(seconds % 60);
        return time;
    }
    default: break;
    }
    // N and L: hh:mm:ss, L with .uuuuuu.
    if (text.size() != (format == 'L' ? 15u : 8u) || (text[2] != ':' && text[5] != ':')) return std::nullopt;
    auto h = digits_value(text.substr(0, 2)), m = digits_value(text.substr(3, 2)), s = digits_value(text.substr(6, 2));
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    time = {static_cast<int>(*h), static_cast<int>(*m), static_cast<int>(*s), 0};
    if (format == 'L') {
        // All six places must be digits, which keeps the value within 0..999999; N leaves the
        // microseconds at 0.
        auto us = digits_value(text.substr(9, 6));
        if (text[8] != '.' || !us) return std::nullopt;
        time.microseconds = *us;
    }
    return time;
}

std::string format_elapsed(std::int64_t microseconds) {
    char text[48];
    // A time before the clock's start borrows a whole second, so the fraction is never negative.
    std::int64_t seconds = microseconds / 1000000;
    // Division rounds toward zero, so -250000 gives 0 seconds and a fraction of -250000; the
    // borrow makes that -1 and 750000, written "-1.750000".
    std::int64_t fraction = microseconds % 1000000;
    if (fraction < 0) {
        --seconds;
        fraction += 1000000;
    }
    if (seconds == 0)
        (void)std::snprintf(text, sizeof text, ".%06lld", static_cast<long long>(fraction));
    else
        (void)std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(seconds),
                            static_cast<long long>(fraction));
    return text;
}

}  // namespace orvane::builtins
