/*
 * Splits a value over a semicolon-separated list of units, such as hours and minutes.
 * expandlistalias swaps a list's name for its definition, once validatelist has found that
 * definition sound. printlistconversion then takes whole counts off the value unit by unit and
 * prints them as it goes. It compares only the first entry with the value, so it relies on
 * validatelist having shown that the others conform to the first. The functions work through one
 * Calculator, whose settings choose the style and whose echo takes the output.
 */
#include "units/unit_lists.h"

#include <cmath>
#include <vector>

#include "units/answer.h"
#include "units/parser.h"
#include "units/reduce.h"
#include "units/text.h"

namespace units {

namespace {

// The pieces are views into the caller's text, which must outlive them. There is always at least
// one: empty text gives one empty piece, and "ft;in;" gives "ft", "in" and "".
std::vector<std::string_view> split_entries(std::string_view list) {
    std::vector<std::string_view> entries;
    for (;;) {
        size_t cut = list.find(';');
        entries.push_back(list.substr(0, cut));
        if (cut == std::string_view::npos) return entries;
        list.remove_prefix(cut + 1);
    }
}

// The report of an entry that does not match the first is always in the full style and kept out of
// the log.
void report_unlike_entry(Calculator& calc, std::string_view first_text, const UnitProduct& first,
                         std::string_view entry_text, const UnitProduct& entry, int column) {
    int verbose = std::exchange(calc.settings.verbose, 2);
    std::FILE* log = calc.echo.log();
    calc.echo.set_log(nullptr);
    markcolumn(calc, column);
    reportmismatch(calc, trimmed(first_text), first, trimmed(entry_text), entry);
    calc.echo.set_log(log);
    calc.settings.verbose = verbose;
}

}  // namespace

int validatelist(Calculator& calc, const std::string& text, int column) {
    std::vector<std::string_view> entries = split_entries(text);
    UnitProduct first;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string entry(entries[i]);
        bool last = i + 1 == entries.size();
        if (trimmed(entry).empty()) {
            // A blank final entry is just a trailing semicolon, so it passes, as does wholly blank
            // text. A blank anywhere else is an error.
            if (last) return 0;
            if (column != silent) {
                markcolumn(calc, column);
                calc.echo.screen("Error: blank unit not allowed\n");
            }
            return 1;
        }
        UnitProduct work;
        if (column == silent) {
            if (parseexpression(calc, work, entry) != ResultCode::success ||
                reducefully(calc, work) != ResultCode::success || productsdiffer(work, UnitProduct{}, calc.base_test()))
                return 1;
        } else if (evaluateinput(calc, work, entry, column) != 0) {
            calc.echo.screen(fmt::format("Error in unit list entry: {}\n", entry));
            return 1;
        }
        if (i == 0) {
            first = std::move(work);
        } else if (productsdiffer(work, first, calc.dimless_test())) {
            if (column != silent) report_unlike_entry(calc, entries[0], first, entry, work, column);
            return 1;
        }
        // The untrimmed length plus one for the semicolon keeps carets aligned: with "ft; in" at
        // column 10, the second entry starts at 13. The negative markers must stay as they are.
        if (column >= 0) column += static_cast<int>(entry.size()) + 1;
    }
    return 0;
}

// 0 does not tell whether a list was found; text that names none comes back with only its blanks
// trimmed.
int expandlistalias(Calculator& calc, std::string& text) {
    if (text.empty()) return 0;
    trim_blanks(text);
    const UnitListDef* list = calc.database.findunitlist(text);
    if (!list) return 0;
    // Checking silently leaves one general message in place of one per entry, and on failure the
    // name is not replaced.
    if (validatelist(calc, list->definition, silent) != 0) {
        calc.echo.screen("Unit list definition contains errors.\n");
        return 1;
    }
    text = list->definition;
    return 0;
}

int printlistconversion(Calculator& calc, const std::string& have_text, const UnitProduct& have,
                        const std::string& list_text) {
    const Settings& settings = calc.settings;
    std::string_view list = list_text;
    // What is still to be shared out, in the scale of the reduced factors. With factors 3600 and
    // 60, 6300 gives 1 of the first, leaves 2700, and so gives 45 of the second.
    double remaining = have.factor;
    std::optional<std::string> round_entry;
    if (settings.round) {
        // Without this a trailing semicolon would make the unit to round to blank.
        if (list.ends_with(';')) list.remove_suffix(1);
        size_t last = list.rfind(';');
        if (last != std::string_view::npos) round_entry = std::string(trimmed(list.substr(last + 1)));
    }
    std::vector<std::string_view> entries = split_entries(list);
    double rounding_error = 0;
    bool printed = false;
    std::string previous;
    std::string entry;
    for (size_t i = 0; i < entries.size(); ++i) {
        bool last = i + 1 == entries.size();
        std::string_view piece = trimmed(entries[i]);
        // A blank entry repeats the unit before it, so when not rounding, "hr;min;" shows whole
        // minutes and then the fraction of a minute.
        entry = piece.empty() ? previous : std::string(piece);
        UnitProduct work;
        if (evaluateinput(calc, work, entry, no_carets) != 0) return 1;
        if (i == 0) {
            if (productsdiffer(have, work, calc.dimless_test())) {
                reportmismatch(calc, have_text, have, entry, work);
                return 1;
            }
            if (settings.round) {
                UnitProduct unit;
                if (evaluateinput(calc, unit, round_entry.value_or(entry), no_carets) != 0) return 1;
                // Rounding to the last unit comes before the split so that it can carry upward:
                // 7182 with a last unit of 60 is 119.7, becomes 120 and so 7200, which prints as 2
                // hours and not as 1 hour 60 minutes.
                double rounded = std::floor(remaining / unit.factor + 0.5) * unit.factor;
                rounding_error = rounded - remaining;
                remaining = rounded;
            }
            if (settings.verbose == 2)
                calc.echo.print("\t{} = ", trimmed(have_text));
            else if (settings.verbose == 1)
                calc.echo.string("\t");
        }
        double count;
        if (!last) {
            double whole;
            // modf cuts toward zero and gives both parts the sign of the value, so a negative
            // value yields negative counts throughout.
            double fraction = std::modf(remaining / work.factor, &whole);
            count = whole;
            remaining = fraction * work.factor;
            // A remainder that would display as a full unit is carried here, or the next units
            // would show a full unit's worth.
            if (round_to_displayed(calc.format, remaining / work.factor) == 1) {
                count += 1;
                remaining = 0;
            } else if (std::fabs(remaining / have.factor) < 2.220446049250313e-16) {
                // A remainder this small beside the original value is floating-point noise and
                // would otherwise surface as a tiny count in a later unit.
                remaining = 0;
            }
        } else {
            count = remaining / work.factor;
            // Rounding as displayed makes a count that would show as 0 equal to 0, so the test
            // below omits it.
            if (!settings.round) count = round_to_displayed(calc.format, count);
        }
        // The terse style prints zeros too, so that a count's position tells its unit; the other
        // styles leave them out.
        if (settings.verbose == 0) {
            if (i > 0) calc.echo.string(";");
            calc.echo.string(format_number(calc.format, count));
        } else if (count != 0) {
            if (printed) calc.echo.string(" + ");
            printvalueunit(calc, count, entry, true);
            printed = true;
        }
        previous = entry;
    }
    // With all counts zero nothing has been printed yet, so the last unit stands for the whole
    // answer.
    if (settings.verbose > 0 && !printed) {
        calc.echo.string("0 ");
        if (starts_with_number_character(entry)) calc.echo.string("* ");
        calc.echo.string(entry);
    }
    // The terse mark tells where the exact value lies from the one shown: '-' after rounding up,
    // '+' after rounding down.
    if (rounding_error != 0) {
        std::string last_text = round_entry.value_or(entry);
        if (settings.verbose > 0)
            calc.echo.print(" (rounded {} to nearest {}) ", rounding_error > 0 ? "up" : "down", last_text);
        else
            calc.echo.print(";{}", rounding_error > 0 ? '-' : '+');
    }
    calc.echo.string("\n");
    return 0;
}

}  // namespace units
