// The product algebra, the expression parser and the number formats, without the program.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/units/fixture.h"
#include "units/functions.h"
#include "units/number_format.h"

namespace units {
namespace {

using testing::Loaded;

// Left out, the denominator is empty and the factor is 1, so names({"m"}) stands for 1 m.
UnitProduct names(std::vector<std::string> top, std::vector<std::string> bottom = {}, double factor = 1) {
    return UnitProduct{.numerator = std::move(top), .denominator = std::move(bottom), .factor = factor};
}

// The count that matters is that of the joined numerator: 60 + 40 = 100 names are refused, 60 + 39
// = 99 still fit. Both operands have empty denominators, so no name can cancel and bring the count
// down.
TEST(ProductAlgebra, MultiplyingStopsAtNinetyNineNames) {
    UnitProduct a = names(std::vector<std::string>(60, "m"));
    UnitProduct b = names(std::vector<std::string>(40, "m"));
    EXPECT_EQ(productmultiply(a, b), ResultCode::product_overflow);
    UnitProduct c = names(std::vector<std::string>(60, "m"));
    UnitProduct d = names(std::vector<std::string>(39, "s"));
    EXPECT_EQ(productmultiply(c, d), ResultCode::success);
    EXPECT_EQ(c.numerator.size(), 99u);
}

// A cancelled name is not erased but replaced by an empty string, so the names after it keep their
// places. Here the first "m" on each side becomes a hole. The multiplication then puts "kg" into
// the numerator's hole instead of lengthening the list, and since the name is moved, b is left
// with a hole of its own. A list's size is therefore not its number of units, and code that walks
// a list must pass over empty names.
TEST(ProductAlgebra, MovedNamesFillHolesFirst) {
    UnitProduct a = names({"m", "m", "m"}, {"m", "s"});
    cancelcommon(a);
    EXPECT_EQ(a.numerator, (NameList{"", "m", "m"}));
    EXPECT_EQ(a.denominator, (NameList{"", "s"}));
    UnitProduct b = names({"kg"});
    ASSERT_EQ(productmultiply(a, b), ResultCode::success);
    EXPECT_EQ(a.numerator, (NameList{"kg", "m", "m"}));
    EXPECT_EQ(b.numerator, (NameList{""}));
}

// The names change sides and the factor becomes its reciprocal, 1 / 4 = 0.25. A factor of zero is
// no error here: it turns into infinity, so a caller for whom that matters has to test for zero
// beforehand.
TEST(ProductAlgebra, FlipExchangesListsAndInvertsTheFactor) {
    UnitProduct a = names({"a", "b", "c"}, {"d"}, 4);
    flipproduct(a);
    EXPECT_EQ(a.numerator, (NameList{"d"}));
    EXPECT_EQ(a.denominator.size(), 3u);
    EXPECT_EQ(a.factor, 0.25);
    UnitProduct zero = names({}, {}, 0);
    flipproduct(zero);
    EXPECT_TRUE(std::isinf(zero.factor));
}

// The third argument decides which names are left out of the comparison. With the calculator's
// dimensionless test, "radian" is passed over and m radian / s equals m / s; with skipnone the
// same pair differs. How often a name occurs counts too, so m and m m are different products.
TEST(ProductAlgebra, ComparisonSkipsWhatTheTestAllows) {
    Loaded loaded;
    UnitProduct with_radian = names({"m", "radian"}, {"s"});
    UnitProduct plain = names({"m"}, {"s"});
    EXPECT_FALSE(productsdiffer(with_radian, plain, loaded.calc.dimless_test()));
    EXPECT_TRUE(productsdiffer(with_radian, plain, skipnone));
    EXPECT_TRUE(productsdiffer(names({"m"}), names({"m", "m"}), skipnone));
}

// The sum is left in the first operand: 3 m + 2 m makes a 5 m. That new value is what the second
// call tries to add seconds to, which fails because the names differ.
TEST(ProductAlgebra, SumsNeedConformableTerms) {
    Loaded loaded;
    UnitProduct a = names({"m"}, {}, 3);
    UnitProduct b = names({"m"}, {}, 2);
    ASSERT_EQ(sumproducts(loaded.calc, a, b), ResultCode::success);
    EXPECT_EQ(a.factor, 5);
    UnitProduct c = names({"s"}, {}, 2);
    EXPECT_EQ(sumproducts(loaded.calc, a, c), ResultCode::not_conformable_sum);
}

// One row of the parser's table. The factor and the two lists are compared only when the expected
// code is success, so rows that expect an error leave them at their defaults.
struct ParseCase {
    const char* name;
    const char* text;
    ResultCode code;
    double factor = 0;
    // The lists are compared in order, so a row must give the names in the order the reduction
    // leaves them: "m kg" is expected as kg, then m.
    NameList top = {};
    NameList bottom = {};
    bool product_mode = false;
    bool oldstar = false;
};

TEST(Parser, BindingsAndErrorCodes) {
    // Several rows tell two groupings apart by their value. 8 / 2 * 4 is (8 / 2) * 4 = 16 when the
    // signs bind equally, but 8 / (2 * 4) = 1 under oldstar. 1|2^3 is (1/2)^3 = 0.125, not 1/8 of
    // something larger, and 2^3^2 is 2^9 = 512 rather than 8^2 = 64. cm3 cubes the prefix along
    // with the unit, 0.01^3 = 1e-6.
    const ParseCase cases[] = {
        {"an empty text is the number one", "", ResultCode::success, 1},
        {"a minus subtracts by default", "3 - 2", ResultCode::success, 1},
        {"a hyphen multiplies under --product", "3 - 2", ResultCode::success, 6, {}, {}, true},
        {"star and slash bind equally", "8 / 2 * 4", ResultCode::success, 16},
        {"under --oldstar the star binds tighter", "8 / 2 * 4", ResultCode::success, 1, {}, {}, false, true},
        {"juxtaposition binds tighter than slash", "m kg / s s", ResultCode::success, 1, {"kg", "m"}, {"s", "s"}},
        {"numbers multiply by juxtaposition", "2 3", ResultCode::success, 6},
        {"the bar divides numbers", "1|3|2", ResultCode::success, 1.0 / 6},
        {"the bar binds tighter than a power", "1|2^3", ResultCode::success, 0.125},
        {"a power's exponent may be a fraction", "4^1|2", ResultCode::success, 2},
        {"powers associate to the right", "2^3^2", ResultCode::success, 512},
        {"a negative exponent", "m^-1", ResultCode::success, 1, {}, {"m"}},
        {"a spaced negative exponent", "m^ - 1", ResultCode::success, 1, {}, {"m"}},
        {"a trailing digit is a power", "cm3", ResultCode::success, 1e-6, {"m", "m", "m"}},
        {"a digit after '_' is part of the name", "x_2", ResultCode::unknown_unit},
        {"two signs are a syntax error", "- -m", ResultCode::parse_error},
        {"a bad number", "1.5.2", ResultCode::malformed_number},
        {"a number then a comma", "3,", ResultCode::malformed_number},
        {"two final digits", "m22", ResultCode::final_digit},
        {"no previous result", "_", ResultCode::no_previous_result},
        {"a function needs parentheses", "sin 30", ResultCode::parse_error},
        {"a leading slash inverts", "/ s", ResultCode::success, 1, {}, {"s"}},
        {"a leading slash only once", "/ m / s", ResultCode::parse_error},
        {"a tilde before a unit", "~m", ResultCode::unknown_function},
        {"the bar between units", "m|s", ResultCode::parse_error},
        {"an odd root of units", "m^0.5", ResultCode::base_not_a_root},
        {"a root of an even power", "(m^2)^0.5", ResultCode::success, 1, {"m"}},
        {"a rational power", "(m^3)^(2|3)", ResultCode::success, 1, {"m", "m"}},
        {"an irrational power of units", "m^0.12345", ResultCode::irrational_power},
        {"an irrational power of a dimensionless base", "radian^0.5", ResultCode::success, 1},
        {"an exponent with units", "2^m", ResultCode::exponent_has_units},
        {"an exponent beyond 32 bits", "m^4294967296", ResultCode::product_overflow},
        {"a cube root of a negative number", "cuberoot(-8)", ResultCode::not_a_root},
        {"a built-in with an angle", "sin(90 degree)", ResultCode::success, 1},
        {"an inverse trigonometric function gives radians", "asin(1)", ResultCode::success, M_PI / 2, {"radian"}},
        {"a function and its inverse", "~sq(sq(3 m))", ResultCode::success, 3, {"m"}},
        {"a function argument of the wrong dimension", "sq(3 s)", ResultCode::wrong_argument_dimension},
        {"a unit's definition ignores a parameter of the same name", "root(3)", ResultCode::success, 0.0254, {"m"}},
        {"a table between points", "lin(2.5)", ResultCode::success, 15, {"m"}},
        {"a table outside its points", "lin(4)", ResultCode::outside_domain},
        {"an inverse between points", "~lin(15 m)", ResultCode::success, 2.5},
        {"a flat stretch inverts to its first x", "~flat(5 m)", ResultCode::success, 0},
        {"a sum of unlike units", "m + s", ResultCode::not_conformable_sum},
        {"a tab is not a blank", "m\ts", ResultCode::parse_error},
        {"an overflowing number", "1e999", ResultCode::bad_argument},
        {"plural through the singular", "centuries", ResultCode::success, 100 * 365.25 * 86400, {"s"}},
        {"a two-letter name is never a plural", "ms", ResultCode::success, 1e-3, {"s"}},
        {"irregular plural as defined", "feet", ResultCode::success, 0.3048, {"m"}},
        {"a prefix before a plural", "kfeet", ResultCode::success, 304.8, {"m"}},
    };
    for (const ParseCase& c : cases) {
        // A new calculator for each row keeps the settings changed below from reaching the next
        // one, and gives the "_" row a calculator that has no earlier result.
        Loaded loaded;
        // The setting has the opposite sense to the row's flag: with minus on, 3 - 2 is 1; with it
        // off, the hyphen multiplies and gives 6.
        loaded.calc.settings.minus = !c.product_mode;
        loaded.calc.settings.oldstar = c.oldstar;
        auto [code, product] = loaded.reduce(c.text);
        SCOPED_TRACE(std::string(c.name) + ": '" + c.text + "'");
        ASSERT_EQ(code, c.code) << result_text(code);
        // Checked before the rows that expect an error are left, because an early return from the
        // parser must give up its unfinished products just as a success does.
        EXPECT_EQ(loaded.calc.live_products, 0);
        if (code != ResultCode::success) continue;
        // The tolerance is relative, 1e-12 of the expected value, which suits 1e-6 as well as the
        // seconds in a hundred years. For the row that expects 0 it shrinks to zero, so that
        // result must be exact.
        EXPECT_NEAR(product.factor, c.factor, std::fabs(c.factor) * 1e-12);
        // Drops the holes that cancelling leaves and keeps the order of the rest, so rows can list
        // just the names that remain.
        auto real = [](const NameList& list) {
            NameList kept;
            for (const std::string& name : list)
                if (!name.empty()) kept.push_back(name);
            return kept;
        };
        EXPECT_EQ(real(product.numerator), c.top);
        EXPECT_EQ(real(product.denominator), c.bottom);
    }
}

// The position counts the characters read up to and including the offending token. In "m ) s" the
// bracket is the third character, hence 3; in "m^" the text runs out where an exponent is due, and
// the position is its length, 2.
TEST(Parser, ErrorPositionIsJustAfterTheFailingToken) {
    Loaded loaded;
    UnitProduct product;
    std::string text;
    // Starting from -1, which is no valid position, shows whether the parser has written a value
    // at all.
    int position = -1;
    EXPECT_EQ(parseexpression(loaded.calc, product, "m ) s", &text, &position), ResultCode::parse_error);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(text, "Parse error");
    EXPECT_EQ(parseexpression(loaded.calc, product, "m^", &text, &position), ResultCode::parse_error);
    EXPECT_EQ(position, 2);
}

// Two kinds of runaway depth have separate codes: a function whose body calls itself ends in
// parser_memory, while 100000 nested brackets end in parse_error. Both run on one calculator, so
// the second also shows that it still works after the first has failed.
TEST(Parser, RecursionAndDeepNestingEndInCodesNotCrashes) {
    Loaded loaded(std::string(testing::small_definitions) + "loop(x) loop(x)\n");
    EXPECT_EQ(loaded.reduce("loop(2)").first, ResultCode::parser_memory);
    EXPECT_EQ(loaded.calc.live_products, 0);
    std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_EQ(loaded.reduce(deep).first, ResultCode::parse_error);
    // The depth must be unwound on the failing path as well; a remainder would count against the
    // next expression.
    EXPECT_EQ(loaded.calc.parse_depth, 0);
}

// The tolerance works in opposite directions for the two kinds of end. A closed end accepts a
// value just outside it. An open end refuses a value just inside it: 0.1 + 1e-17 lies one step
// above 0.1, yet counts as the excluded end itself. A difference of 1e-10 is far beyond the
// tolerance and is judged as it stands.
TEST(Functions, EndPointsAreMetWithinAFewUnitsInTheLastPlaceOnEitherSide) {
    // 0.1 + 0.2 is 0.30000000000000004, one unit in the last place above 0.3; 0.1 + -1e-17 is one
    // below 0.1. A table's result is its end point exactly.
    Loaded loaded(std::string(testing::small_definitions) +
                  "closed(x) units=[1;1] domain=[0.1,0.3] range=[0.1,0.3] x ; closed\n"
                  "open(x)   units=[1;1] domain=(0.1,0.3) range=(0.1,0.3) x ; open\n");
    struct Case {
        const char* text;
        ResultCode code;
        double factor = 0;
    };
    const Case cases[] = {
        {"closed(0.1 + 0.2)", ResultCode::success, 0.3},
        {"closed(0.1 + -1e-17)", ResultCode::success, 0.1},
        {"closed(0.3000000001)", ResultCode::outside_domain},
        {"~closed(0.1 + 0.2)", ResultCode::success, 0.3},
        {"~closed(0.0999999999)", ResultCode::outside_domain},
        {"open(0.1 + 0.2)", ResultCode::outside_domain},
        {"open(0.1 + 1e-17)", ResultCode::outside_domain},
        {"open(0.2999999999)", ResultCode::success, 0.2999999999},
        {"~open(0.3 + -1e-16)", ResultCode::outside_domain},
        // The table's last y, 20, one unit in the last place above: its last x exactly.
        {"~lin(20.000000000000004 m) + -3", ResultCode::success, 0},
        {"~lin(20.0000001 m)", ResultCode::outside_domain},
        {"lin(3.0000000000000004) + -20 m", ResultCode::success, 0},
        {"lin(-1e-300)", ResultCode::outside_domain},
    };
    for (const Case& c : cases) {
        auto [code, product] = loaded.reduce(c.text);
        EXPECT_EQ(code, c.code) << c.text << ": " << result_text(code);
        if (code == ResultCode::success) {
            // This comparison itself allows four units in the last place, too coarse to show that
            // a table result is exact. The table rows therefore subtract the expected end: a
            // result one step away from 3 would leave about 4e-16, which is not close to 0.
            EXPECT_DOUBLE_EQ(product.factor, c.factor) << c.text;
        }
    }
}

// Three shapes of endless definition: a and b lead to each other, self gains a factor of 2 at each
// round, and grow doubles its names. Each must end in bad_reduction, even grow, whose list
// lengthens as it goes.
TEST(Reduction, CyclesEndWithABadDefinition) {
    Loaded loaded("a b\nb 2 a\nself 2 self\ngrow grow grow\n");
    EXPECT_EQ(loaded.reduce("a").first, ResultCode::bad_reduction);
    EXPECT_EQ(loaded.reduce("self").first, ResultCode::bad_reduction);
    EXPECT_EQ(loaded.reduce("grow").first, ResultCode::bad_reduction);
    EXPECT_EQ(loaded.reduce("nothing").first, ResultCode::unknown_unit);
    // The name that could not be reduced is kept on the calculator for the caller's message.
    EXPECT_EQ(loaded.calc.irreduciblename, "nothing");
}

// Each call makes a single step of replacement. "kiloinches" first loses its plural ending and
// keeps its prefix; a further call on "kiloinch" then splits off the prefix as "1000 inch". A
// prefix standing alone leaves nothing after the blank, hence "1000 ". "ms" is too short to be a
// plural, so it is read as the prefix m before s.
TEST(Reduction, PluralsAreTriedBeforePrefixes) {
    Loaded loaded("inch !\nkilo- 1000\nk- 1000\nmeter !\nm- 1e-3\ns !\n");
    EXPECT_EQ(definitionfor(loaded.calc, "kiloinches", true), "kiloinch");
    EXPECT_EQ(definitionfor(loaded.calc, "kiloinch", true), "1000 inch");
    EXPECT_EQ(definitionfor(loaded.calc, "kmeters", true), "kmeter");
    EXPECT_EQ(definitionfor(loaded.calc, "kilo", true), "1000 ");
    EXPECT_EQ(definitionfor(loaded.calc, "ms", true), "1e-3 s");
}

// A fraction with a small denominator is found even from a rounded double such as 1.0 / 3, and a
// negative value carries its sign in the numerator. 1/127 is an exact ratio of integers but still
// refused, as is 1e12.
TEST(Ratapprox, FindsSmallFractionsOnly) {
    struct Case {
        double x;
        bool found;
        long long numerator, denominator;
    };
    const Case cases[] = {{0.5, true, 1, 2},    {1.0 / 3, true, 1, 3},    {0.3, true, 3, 10},   {2.5, true, 5, 2},
                          {0.001, false, 0, 0}, {1.0 / 127, false, 0, 0}, {-0.75, true, -3, 4}, {1e12, false, 0, 0}};
    for (const Case& c : cases) {
        Fraction f;
        SCOPED_TRACE(c.x);
        ASSERT_EQ(ratapprox(c.x, f), c.found);
        if (!c.found) continue;
        EXPECT_EQ(f.numerator, c.numerator);
        EXPECT_EQ(f.denominator, c.denominator);
    }
}

// The digits asked for are significant digits. The e format has one of them before the point, so 8
// becomes a precision of 7, and 1 becomes 0.
TEST(NumberFormat, DigitsAndTypesMakeTheFormat) {
    EXPECT_EQ(setnumformat(8, 'g').text, "%.8g");
    EXPECT_EQ(setnumformat(8, 'e').text, "%.7e");
    EXPECT_EQ(setnumformat(1, 'e').text, "%.0e");
    // The value is rounded as it would be shown: with 8 digits 0.999999999 prints as 1. The
    // optional flag tells whether the shown text has characters other than digits, as "2.5" does
    // and "3" does not.
    EXPECT_EQ(round_to_displayed(setnumformat(8, 'g'), 0.999999999), 1);
    bool non_digits = false;
    round_to_displayed(setnumformat(8, 'g'), 3, &non_digits);
    EXPECT_FALSE(non_digits);
    round_to_displayed(setnumformat(8, 'g'), 2.5, &non_digits);
    EXPECT_TRUE(non_digits);
}

TEST(NumberFormat, OutputFormatsAreChecked) {
    struct Case {
        const char* text;
        bool valid;
        int digits;
        char type;
    };
    // Digits hold the precision, not the width, so %12.4e gives 4. Without a precision printf's
    // default of 6 applies, and the empty one in %.g is zero, which the g format takes as 1. The
    // rows with 3000000000 exceed a 32-bit int and must be refused instead of wrapping round.
    const Case cases[] = {{"%.3f", true, 3, 'f'},
                          {"%g", true, 6, 'g'},
                          {"%.g", true, 1, 'g'},
                          {"%12.4e", true, 4, 'e'},
                          {"%5", false, 0, 0},
                          {"%lf", false, 0, 0},
                          {"%Z", false, 0, 0},
                          {"8.3f", false, 0, 0},
                          {"%.3f%", false, 0, 0},
                          {"%.3.4f", false, 0, 0},
                          {"%.3fx", false, 0, 0},
                          {"%q", false, 0, 0},
                          {"%3000000000.2f", false, 0, 0},
                          {"%.3000000000f", false, 0, 0},
                          {"%99999999999999999999999.2f", false, 0, 0}};
    for (const Case& c : cases) {
        NumberFormat format;
        SCOPED_TRACE(c.text);
        ::testing::internal::CaptureStderr();
        // The first argument is the program name that opens the error message. Standard error is
        // captured around this call for valid rows too, so that an unexpected refusal can be shown
        // with its text.
        bool valid = parsenumformat("units", c.text, format);
        std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(valid, c.valid) << err;
        if (valid) {
            EXPECT_EQ(format.digits, c.digits);
            EXPECT_EQ(format.type, c.type);
        } else {
            EXPECT_NE(err.find("units: invalid number format specification"), std::string::npos) << err;
        }
    }
}

}  // namespace
}  // namespace units
