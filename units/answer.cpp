#include "units/answer.h"

#include <cctype>

#include "units/parser.h"
#include "units/reduce.h"
#include "units/text.h"

namespace units {

namespace {

void printnames(Calculator& calc, const NameList& list, bool& slash_pending) {
    const std::string* previous = nullptr;
    int count = 0;
    auto end_run = [&] {
        if (count > 1) calc.echo.print("^{}", count);
    };
    for (const std::string& name : list) {
        if (!name.empty() && previous && name == *previous) {
            ++count;
            continue;
        }
        end_run();
        count = 1;
        previous = &name;
        if (name.empty()) continue;
        if (slash_pending) {
            calc.echo.string(" /");
            slash_pending = false;
        }
        calc.echo.print(" {}", name);
    }
    end_run();
}

}  // namespace

void printproduct(Calculator& calc, const UnitProduct& product) {
    calc.echo.string(format_number(calc.format, product.factor));
    bool no_slash = false;
    printnames(calc, product.numerator, no_slash);
    bool slash_pending = true;
    printnames(calc, product.denominator, slash_pending);
}

bool isfractionform(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == 0 || at >= text.size() || text[at] != '|') return false;
    size_t digits = ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at > digits && at == text.size();
}

void printvalueunit(Calculator& calc, double value, std::string_view unit, bool print_value) {
    bool non_digits = false;
    double shown = round_to_displayed(calc.format, value, &non_digits);
    bool numeric_unit = starts_with_number_character(unit);
    if (print_value && !(shown == 1 && numeric_unit)) calc.echo.string(format_number(calc.format, value));
    if (contains_any(unit, "+-")) {
        calc.echo.print(" ({})", unit);
        return;
    }
    // A whole count of a fraction reads as one: 3 of 1|4 is 3|4.
    if (print_value && !calc.settings.show_factor && unit.starts_with("1|") && isfractionform(unit) && shown != 1 &&
        !non_digits) {
        calc.echo.string(unit.substr(1));
        return;
    }
    if (shown != 1) {
        calc.echo.print("{}{}", numeric_unit ? " * " : " ", unit);
    } else if (numeric_unit) {
        calc.echo.string(unit);
    } else {
        calc.echo.print(" {}", unit);
    }
}

void reportmismatch(Calculator& calc, std::string_view have_text, const UnitProduct& have, std::string_view want_text,
                    const UnitProduct& want) {
    int verbose = calc.settings.verbose;
    calc.echo.string("conformability error\n");
    if (verbose == 2)
        calc.echo.print("\t{} = ", have_text);
    else if (verbose == 1)
        calc.echo.string("\t");
    printproduct(calc, have);
    if (verbose == 2)
        calc.echo.print("\n\t{} = ", want_text);
    else if (verbose == 1)
        calc.echo.string("\n\t");
    else
        calc.echo.string("\n");
    printproduct(calc, want);
    calc.echo.string("\n");
}

int printconversion(Calculator& calc, const std::string& have_text, const UnitProduct& have_product,
                    const std::string& want_text, const UnitProduct& want) {
    const Settings& settings = calc.settings;
    UnitProduct have = have_product;
    bool reciprocal = false;
    if (productsdiffer(have, want, calc.dimless_test())) {
        UnitProduct flipped = have;
        flipproduct(flipped);
        if (settings.strict || productsdiffer(flipped, want, calc.dimless_test())) {
            reportmismatch(calc, have_text, have_product, want_text, want);
            return -1;
        }
        if (settings.verbose > 0) calc.echo.string("\t");
        calc.echo.string("reciprocal conversion\n");
        have = std::move(flipped);
        reciprocal = true;
    }
    std::string open, close;
    if (reciprocal) {
        bool slash = have_text.find('/') != std::string::npos;
        open = slash ? "1 / (" : "1 / ";
        close = slash ? ")" : "";
    }
    double ratio = static_cast<double>(static_cast<long double>(have.factor) / want.factor);
    double inverse = static_cast<double>(static_cast<long double>(want.factor) / have.factor);
    if (settings.verbose == 2) {
        calc.echo.print("\t{}{}{} = ", open, have_text, close);
        printvalueunit(calc, ratio, want_text, true);
    } else {
        if (settings.verbose == 1) calc.echo.string("\t* ");
        calc.echo.string(format_number(calc.format, ratio));
    }
    if (!settings.one_line) {
        if (settings.verbose == 2)
            calc.echo.print("\n\t{}{}{} = (1 / ", open, have_text, close);
        else if (settings.verbose == 1)
            calc.echo.string("\n\t/ ");
        else
            calc.echo.string("\n");
        calc.echo.string(format_number(calc.format, inverse));
        if (settings.verbose == 2) {
            calc.echo.string(")");
            printvalueunit(calc, 0, want_text, false);
        }
    }
    calc.echo.string("\n");
    return 0;
}

void markcolumn(Calculator& calc, int n) {
    if (n < 0) return;
    calc.echo.screen(std::string(static_cast<size_t>(n), ' ') + "^\n");
}

int evaluateinput(Calculator& calc, UnitProduct& product, const std::string& text, int prompt_width) {
    if (calc.settings.unit_lists && text.find(';') != std::string::npos) {
        calc.echo.screen("Unit list not allowed\n");
        return 1;
    }
    std::string error_text;
    int position = 0;
    ResultCode code = parseexpression(calc, product, text, &error_text, &position);
    if (code != ResultCode::success) {
        bool named = code == ResultCode::unknown_unit && calc.irreduciblename;
        if (prompt_width < 0) {
            calc.echo.screen(fmt::format("Error in '{}': ", text));
        } else if (!named) {
            markcolumn(calc, position < 1 ? prompt_width : prompt_width + position - 1);
        }
        calc.echo.screen(error_text);
        if (named) calc.echo.screen(fmt::format(" '{}'", *calc.irreduciblename));
        calc.echo.screen("\n");
        return 1;
    }
    code = reducefully(calc, product);
    if (code != ResultCode::success) {
        calc.echo.screen(result_text(code));
        if (code == ResultCode::unknown_unit && calc.irreduciblename)
            calc.echo.screen(fmt::format(" '{}'", *calc.irreduciblename));
        calc.echo.screen("\n");
        return 1;
    }
    return 0;
}

}  // namespace units
