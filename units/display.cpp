/*
 * Answers a request to show an entry by writing text to calc.echo. A unit is followed from
 * definition to definition until the chain ends, then closed with its product; a unit list is
 * shown from its stored text. A function enters through printfunctiondef, which sends a table to
 * printtable and a formula to printfunctionpart. Unit texts are parsed here just to decide how
 * they are worded, and appear in the output as they were written.
 */
#include "units/display.h"

#include <algorithm>

#include "units/answer.h"
#include "units/parser.h"
#include "units/reduce.h"
#include "units/text.h"

namespace units {

namespace {

// True for empty text as well, so an empty definition ends the chain in printdefinition.
bool only_number_characters(std::string_view text) {
    return text.find_first_not_of(number_characters) == std::string_view::npos;
}

void printfunctionpart(Calculator& calc, const FunctionType& part) {
    Echo& echo = calc.echo;
    if (!part.bodytext) {
        echo.string(" is undefined");
        return;
    }
    bool dimension_is_number = false;
    double dimension_factor = 1;
    if (part.argunits) {
        UnitProduct dimension;
        if (parseexpression(calc, dimension, *part.argunits) != ResultCode::success) clearproduct(dimension);
        // A unit text that reduces to no names is a plain number. With factor 1 it is left out
        // after the limits; with another, such as 12, it is still shown, because the limits count
        // in multiples of it.
        if (reducefully(calc, dimension) == ResultCode::success && !productsdiffer(dimension, {}, skipnone))
            dimension_is_number = true;
        dimension_factor = dimension.factor;
    }
    // Must not be called without argunits, which it dereferences. The star keeps a limit apart
    // from a unit text that opens with a number: 5 and 2 m give 5 * 2 m.
    auto dimension_suffix = [&] {
        if (dimension_is_number && dimension_factor == 1) return;
        if (starts_with_number_character(*part.argunits)) echo.string(" *");
        echo.print(" {}", *part.argunits);
    };
    std::string argname = part.argname.value_or("");
    echo.print("({}) = {}", argname, *part.bodytext);
    std::string indent(calc.definition_prefix.size(), ' ');
    if (part.lowlimit || part.highlimit) {
        echo.print("\n{}defined for ", indent);
        if (part.lowlimit && part.highlimit) {
            echo.string(format_number(calc.format, *part.lowlimit));
            if (part.argunits) dimension_suffix();
            echo.string(part.lowlimitopen ? " < " : " <= ");
        }
        echo.string(argname);
        if (part.highlimit) {
            echo.string(part.highlimitopen ? " < " : " <= ");
            echo.string(format_number(calc.format, *part.highlimit));
        } else {
            // With no upper limit here, the outer test guarantees a lower one.
            echo.string(part.lowlimitopen ? " > " : " >= ");
            echo.string(format_number(calc.format, *part.lowlimit));
        }
        if (!part.argunits)
            echo.string(" (any units)");
        else
            dimension_suffix();
    } else if (part.argunits) {
        echo.print("\n{}", indent);
        if (dimension_is_number)
            echo.print("{} is dimensionless", argname);
        else
            echo.print("{} has units {}", argname, *part.argunits);
    }
    echo.string("\n");
}

void printtable(Calculator& calc, const FunctionDef& function, Direction direction) {
    Echo& echo = calc.echo;
    echo.print("{}interpolated table with points\n", calc.definition_prefix);
    const std::vector<Point>& points = *function.table;
    std::string_view star = starts_with_number_character(function.outputunit) ? " *" : "";
    std::string_view lead = calc.settings.verbose > 0 ? "\t\t    " : "";
    if (direction == Direction::forward) {
        for (const Point& point : points)
            echo.print("{}{}({}) = {}{} {}\n", lead, function.name, format_number(calc.format, point.x),
                       format_number(calc.format, point.y), star, function.outputunit);
        return;
    }
    std::vector<Point> ordered = points;
    // The inverse takes y as its argument, so a table that runs one way is listed by rising y: (1,
    // 9), (2, 4) is shown as 4, then 9. Only the end points are compared, so a table that turns
    // back is not sorted.
    if (ordered.size() > 1 && ordered.front().y > ordered.back().y) std::reverse(ordered.begin(), ordered.end());
    for (const Point& point : ordered)
        echo.print("{}~{}({}{} {}) = {}\n", lead, function.name, format_number(calc.format, point.y), star,
                   function.outputunit, format_number(calc.format, point.x));
}

}  // namespace

void printdefinition(Calculator& calc, const std::string& have_text, const UnitProduct& have) {
    calc.echo.string(calc.definition_prefix);
    std::optional<std::string> step = definitionfor(calc, have_text, true);
    // Only a definition that is itself one name leads further; an expression ends the chain. The
    // limit keeps a cycle of names from printing for ever.
    constexpr int most_steps = 1000;
    // Each definition is printed before it is looked up in turn: with a defined as b and b as 3 c,
    // the output runs b = 3 c = and then the product.
    for (int steps = 0;
         step && !only_number_characters(*step) && step->find('!') == std::string::npos && steps < most_steps;
         ++steps) {
        calc.echo.string(squeezed(*step));
        calc.echo.string(" = ");
        step = definitionfor(calc, *step, true);
    }
    printproduct(calc, have);
    calc.echo.string("\n");
}

void printunitlistdef(Calculator& calc, const UnitListDef& list) {
    calc.echo.print("{}unit list, {}\n", calc.definition_prefix, squeezed(list.definition));
}

void printfunctiondef(Calculator& calc, const FunctionDef& function, Direction direction) {
    if (function.table) {
        printtable(calc, function, direction);
        return;
    }
    calc.echo.print("{}{}{}", calc.definition_prefix, direction == Direction::inverse ? "~" : "", function.name);
    printfunctionpart(calc, direction == Direction::forward ? function.forward : function.inverse);
}

}  // namespace units
