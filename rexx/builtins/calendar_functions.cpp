// Handlers of DATE and TIME: the current instant or a given date or time, in many formats.
#include <time.h>

#include <cstdio>
#include <ctime>

#include "rexx/builtins/arguments.h"
#include "rexx/builtins/calendar.h"
#include "rexx/builtins/families.h"
#include "rexx/builtins/library.h"
#include "rexx/messages/errors.h"

namespace orvane::builtins {

namespace {

// A stored microsecond count split in two: seconds goes to the C library's calendar calls, and
// microseconds is the remainder, 0 to 999999 for a clock after 1970.
struct Instant {
    std::time_t seconds = 0;
    std::int64_t microseconds = 0;
};

// The instant of the running clause: read by its first DATE or TIME, never rounded, so that a
// time of 23:59:59.6 is still that day and every result of one clause describes one instant.
Instant now(FunctionCall& call) {
    // Holds microseconds since 1970 once set. While it is set the system clock is not read again,
    // so two calls in one clause cannot fall on either side of a second.
    auto& stamp = call.interpreter.clause_time_;
    if (!stamp) {
        timespec clock{};
        ::clock_gettime(CLOCK_REALTIME, &clock);
        // Dividing the nanoseconds drops the rest: 999999999 becomes 999999, which can never carry
        // into the next second.
        stamp = static_cast<std::int64_t>(clock.tv_sec) * 1000000 + clock.tv_nsec / 1000;
    }
    return {static_cast<std::time_t>(*stamp / 1000000), *stamp % 1000000};
}

// A failed conversion gives all-zero fields instead of whatever localtime_r may have left half
// written.
std::tm local(std::time_t seconds) {
    std::tm broken{};
    if (!::localtime_r(&seconds, &broken)) broken = {};
    return broken;
}

// Undoes the split made by now, giving the unit in which the elapsed clock is stored: 5 seconds
// and 250000 become 5250000.
std::int64_t microseconds_of(const Instant& instant) {
    return static_cast<std::int64_t>(instant.seconds) * 1000000 + instant.microseconds;
}

}  // namespace

// Keeps two views of one day: date feeds format_date, while record is a full C time needed for
// option T alone. A second argument replaces the day in both, so they must be changed together.
Result builtin_date(FunctionCall& call) {
    Arguments args(call);
    char option = args.option_or(1, "BDEMNOSUW", 'N', "CIT");
    char format = args.option_or(3, "BDENOSU", 'N', "IT");
    Instant instant = now(call);
    std::tm today = local(instant.seconds);
    std::int64_t current_year = today.tm_year + 1900;
    // The C fields count years from 1900 and months from 0, so 124 and 1 mean February 2024 here.
    CalendarDate date{current_year, today.tm_mon + 1, today.tm_mday};
    std::tm record = today;
    if (auto text = args.optional_text(2)) {
        // Reports the text with the format as the caller wrote it, or N when none was given. The
        // lines after each call use the value just found missing, so they rely on raise_error not
        // returning.
        auto fail = [&] { raise_error(40, 19, {"DATE", *text, args.exists(3) ? args.text(3) : "N"}); };
        std::optional<CalendarDate> parsed;
        if (format == 'T') {
            auto seconds = whole_number(*text);
            if (!seconds) fail();
            std::time_t t = static_cast<std::time_t>(*seconds);
            std::tm broken{};
            if (!::gmtime_r(&t, &broken)) fail();
            parsed = CalendarDate{broken.tm_year + 1900, broken.tm_mon + 1, broken.tm_mday};
            record = broken;
        } else {
            parsed = parse_date(*text, format, current_year);
            // A date given in a calendar format has no time of day, so option T counts to its
            // midnight and not to the present hour.
            record.tm_hour = record.tm_min = record.tm_sec = 0;
        }
        if (!parsed) fail();
        date = *parsed;
        // There is no year 0: the year before 0001 is outside the calendar, whatever the format.
        if (date.year > 9999 || date.year < 1) raise_error(40, 18, {"DATE"});
        record.tm_year = static_cast<int>(date.year - 1900);
        record.tm_mon = date.month - 1;
        record.tm_mday = date.day;
    }
    if (option == 'T') {
        // With -1, mktime works out daylight saving for the date in record. Today's flag, copied
        // in January, would put a July date an hour off.
        record.tm_isdst = -1;
        return Value::from_integer(static_cast<std::int64_t>(std::mktime(&record)));
    }
    return Value(format_date(option, date));
}

Result builtin_time(FunctionCall& call) {
    Arguments args(call);
    char option = args.option_or(1, "CEHLMNORS", 'N', "JT");
    char format = args.option_or(3, "CHLMNS", 'N', "T");
    Instant instant = now(call);
    std::tm broken = local(instant.seconds);
    TimeOfDay time{broken.tm_hour, broken.tm_min, broken.tm_sec, instant.microseconds};
    if (auto text = args.optional_text(2)) {
        std::optional<TimeOfDay> parsed;
        if (format == 'T') {
            if (auto seconds = whole_number(*text)) {
                std::time_t t = static_cast<std::time_t>(*seconds);
                if (::gmtime_r(&t, &broken)) parsed = TimeOfDay{broken.tm_hour, broken.tm_min, broken.tm_sec, 0};
            }
        } else {
            parsed = parse_time(*text, format);
        }
        if (!parsed) raise_error(40, 19, {"TIME", *text, args.exists(3) ? args.text(3) : "N"});
        time = *parsed;
        // Only the time of day is replaced; the date fields stay as they are, so that option T
        // still has a full date to convert.
        broken.tm_hour = time.hours;
        broken.tm_min = time.minutes;
        broken.tm_sec = time.seconds;
        instant.microseconds = time.microseconds;
    }
    switch (option) {
    case 'E':
    case 'R': {
        const std::optional<std::int64_t>& clock = call.interpreter.settings().elapsed_clock;
        std::int64_t at = microseconds_of(instant);
        // The first E or R has nothing to measure from: it starts the clock and answers zero.
        if (!clock) {
            call.interpreter.own_settings().elapsed_clock = at;
            return Value(".000000");
        }
        // clock refers to the stored start itself, so the difference is taken before R overwrites
        // it. With a start at 10 s, R at 12 s gives 2 s and a later E at 15 s gives 3 s.
        std::string elapsed = format_elapsed(at - *clock);
        if (option == 'R') call.interpreter.own_settings().elapsed_clock = at;
        return Value(elapsed);
    }
    // Processor time used by the process, not time of day, so a given time has no effect on it.
    case 'J': {
        char text[48];
        (void)std::snprintf(text, sizeof text, "%.06f", static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
        return Value(text);
    }
    case 'O': {
        std::tm local_time = local(instant.seconds);
        std::tm utc{};
        ::gmtime_r(&instant.seconds, &utc);
        // mktime reads both sets of fields as local time, so their difference is the zone's
        // offset. Sharing the daylight flag keeps it from shifting one side by an hour.
        utc.tm_isdst = local_time.tm_isdst;
        auto offset = static_cast<std::int64_t>(std::mktime(&local_time) - std::mktime(&utc));
        // Six zeros turn seconds into microseconds: two hours east is 7200, written 7200000000.
        // Zero is handled apart so that it stays a single digit.
        return Value(offset == 0 ? "0" : std::to_string(offset) + "000000");
    }
    case 'T': {
        broken.tm_isdst = -1;
        return Value::from_integer(static_cast<std::int64_t>(std::mktime(&broken)));
    }
    default: return Value(format_time(option, time));
    }
}

}  // namespace orvane::builtins
