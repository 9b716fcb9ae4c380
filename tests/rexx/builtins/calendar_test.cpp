/*
 * Checks date and time conversion by running tables of texts through a parser and then a
 * formatter. parse_date and parse_time may give nothing, and the two helpers turn that into the
 * word "refused", so rejected input stands in the same tables as good results. A further test
 * takes day numbers to dates and back, and elapsed times are formatted directly from microseconds.
 */
#include "rexx/builtins/calendar.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace orvane::builtins;

namespace {

// DATE(option, text, format) for a given date text, as the handler computes it.
std::string convert(char option, std::string_view text, char format, std::int64_t current_year = 2026) {
    // The current year is an argument with a fixed default because format 'D' depends on it: day
    // 60 is 1 March in 2026 but would be 29 February in a leap year.
    auto date = parse_date(text, format, current_year);
    return date ? format_date(option, *date) : "refused";
}

std::string convert_time(char option, std::string_view text, char format) {
    auto time = parse_time(text, format);
    return time ? format_time(option, *time) : "refused";
}

TEST(Calendar, DatesConvertBetweenFormats) {
    struct Case {
        char option;
        const char* text;
        char format;
        const char* expected;
    };
    // Day 0 of format 'B' is 1 January of year 1. Year 0 has 366 days, so -366 is its first day.
    // Going back 146097 days is exactly 400 years, to year -399, whose sign takes one of the four
    // year places.
    const Case cases[] = {
        {'B', "1 Jan 0001", 'N', "0"},
        {'W', "1 Jan 0001", 'N', "Monday"},
        {'B', "1 Jan 1970", 'N', "719162"},
        {'S', "29 Feb 2023", 'N', "refused"},
        {'S', "29 Feb 2024", 'N', "20240229"},
        {'N', "12/31/99", 'U', "31 Dec 1999"},
        {'I', "01/02/03", 'E', "2003-02-01"},
        {'C', "1 Jan 2000", 'N', "1"},
        {'D', "31 Dec 2024", 'N', "366"},
        {'N', "5 Mar 2024", 'N', "5 Mar 2024"},
        {'N', "5 mar 2024", 'N', "refused"},
        {'S', "0", 'B', "00010101"},
        {'N', "0", 'B', "1 Jan    1"},
        {'S', "00", 'B', "00010101"},
        {'S', "x", 'B', "refused"},
        // A day number is read up to its first other character.
        {'S', "1x", 'B', "00010102"},
        {'S', "1e2", 'B', "00010102"},
        {'S', " 1.9", 'B', "00010102"},
        {'S', "0x", 'B', "refused"},
        // A negative day number counts back: before base day 0 lies year 0, the day before
        // 1 January of this year is day 0.
        {'S', "-1", 'B', "00001231"},
        {'S', "-366", 'B', "00000101"},
        {'S', "-146097", 'B', "-3990101"},
        {'S', "-1", 'D', "20251230"},
        {'S', "-0", 'D', "refused"},
        {'S', "9999999999999999999", 'B', "refused"},
        {'U', "60days", 'D', "03/01/26"},
        {'O', "2024-03-05", 'I', "24/03/05"},
        {'M', "20241105", 'S', "November"},
        {'S', "20241131", 'S', "refused"},
        {'U', "60", 'D', "03/01/26"},
        {'B', "31 Dec 9999", 'N', "3652058"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert(c.option, c.text, c.format), c.expected) << c.option << " " << c.text << " " << c.format;
}

TEST(Calendar, BaseDaysRoundTrip) {
    // The values sit on calendar edges: 59 is 1 March of year 1, 365 opens year 2, and 146096 and
    // 146097 are the last day of one 400-year cycle and the first of the next. The largest one
    // shows that neither direction overflows near the limit.
    for (std::int64_t base :
         {std::int64_t{0}, std::int64_t{59}, std::int64_t{60}, std::int64_t{365}, std::int64_t{146096},
          std::int64_t{146097}, std::int64_t{719162}, std::int64_t{730119}, std::int64_t{3652058},
          std::int64_t{999999999999999999}, std::numeric_limits<std::int64_t>::max() - 1}) {
        auto date = date_of_base_day(base);
        EXPECT_EQ(base_day(date), base);
    }
}

TEST(Calendar, TimesConvertBetweenFormats) {
    struct Case {
        char option;
        const char* text;
        char format;
        const char* expected;
    };
    // Format 'M' counts minutes from midnight, so 10:30 is 10 * 60 + 30 = 630. Seconds of a day
    // run from 0 to 86399, which is why 86400 is refused, as 24:00:00 is.
    const Case cases[] = {
        {'C', "00:15:00", 'N', "12:15am"},
        {'C', "12:15:00", 'N', "12:15pm"},
        {'N', "1:05pm", 'C', "13:05:00"},
        {'N', "12:05am", 'C', "00:05:00"},
        {'N', "24:00:00", 'N', "refused"},
        {'M', "10:30:00", 'N', "630"},
        {'L', "10:30:00.000123", 'L', "10:30:00.000123"},
        {'N', "630", 'M', "10:30:00"},
        {'N', "86400", 'S', "refused"},
        {'S', "1", 'H', "3600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert_time(c.option, c.text, c.format), c.expected) << c.option << " " << c.text << " " << c.format;
    EXPECT_EQ(format_elapsed(0), ".000000");
    EXPECT_EQ(format_elapsed(1500000), "1.500000");
    // A time before the clock's start borrows a second: the fraction stays a fraction.
    EXPECT_EQ(format_elapsed(-713799), "-1.286201");
    EXPECT_EQ(format_elapsed(-2000000), "-2.000000");
    // The seconds are rounded down and the rest is added as a fraction: -2.5 becomes -3 and
    // .500000. The whole -2 above leaves no rest and so borrows nothing.
    EXPECT_EQ(format_elapsed(-2500000), "-3.500000");
}

}  // namespace
