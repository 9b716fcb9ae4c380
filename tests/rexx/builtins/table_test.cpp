/*
 * Checks the table that maps built-in names to handlers, and the way handlers read their arguments
 * and report bad ones. A test looks a name up, wraps its arguments in a FunctionCall and runs the
 * handler; errors come back as exceptions, which error_of turns into text for comparison. The
 * interpreter passed along is only a placeholder, so handlers that use it cannot be tested through
 * these helpers.
 */
#include "rexx/builtins/table.h"

#include <gtest/gtest.h>

#include "rexx/builtins/families.h"
#include "rexx/messages/errors.h"

using namespace orvane;
using namespace orvane::builtins;

namespace {

// The pure families never touch the interpreter they are called from.
Interpreter& no_interpreter() {
    alignas(std::max_align_t) static char storage[1];
    return *reinterpret_cast<Interpreter*>(storage);
}

// Calls the named built-in as the interpreter does, with arguments where nullopt is omitted.
Result call(std::string_view name, std::vector<std::optional<Value>> arguments) {
    const BuiltinFunction* row = find_builtin(name);
    // An unknown name throws a type that error_of does not catch, so a misspelt name in a test
    // fails it and is not mistaken for an error of the built-in.
    if (!row) throw std::invalid_argument(std::string(name));
    FunctionCall function_call{
        .interpreter = no_interpreter(), .name = name, .arguments = ArgumentList(arguments.begin(), arguments.end())};
    return row->handler(function_call);
}

// Gives the error as "number.subcode secondary", or "no error" when the handler returns. The blank
// is added even when the secondary text is empty, hence the expected "40.0 " with its trailing
// blank.
std::string error_of(std::string_view name, std::vector<std::optional<Value>> arguments) {
    try {
        call(name, std::move(arguments));
    } catch (const RexxError& error) {
        return std::to_string(error.number) + "." + std::to_string(error.subcode) + " " + error.secondary;
    }
    return "no error";
}

TEST(BuiltinTable, FindsNamesExactlyInUpperCase) {
    EXPECT_NE(find_builtin("LENGTH"), nullptr);
    EXPECT_EQ(find_builtin("length"), nullptr);
    EXPECT_EQ(find_builtin("LENGT"), nullptr);
    // Two spellings share one handler. That is also why a bad argument to CENTRE is reported under
    // the name CENTER.
    EXPECT_EQ(find_builtin("CENTRE")->handler, find_builtin("CENTER")->handler);
    EXPECT_EQ(find_builtin("UPPER")->option, orvane_bifs);
    EXPECT_EQ(find_builtin("TRIM")->option, arexx_bifs);
    EXPECT_EQ(find_builtin("GETCALLSTACK")->option, orvane_bifs);
    // The exact size catches rows lost or added by accident; a deliberate change to the set of
    // built-ins must change this number too.
    EXPECT_EQ(builtin_table().size(), 131u);
    for (const BuiltinFunction& row : builtin_table()) EXPECT_NE(row.handler, nullptr) << row.name;
}

TEST(BuiltinTable, HandlersReadTheirArguments) {
    // The omitted third argument is the length, so the rest of the text is taken and the pad after
    // it goes unused. The next rows show that counts are read as numbers: " 4 " and "2.0" are both
    // whole.
    EXPECT_EQ(call("SUBSTR", {"abc", "2", std::nullopt, "."})->text(), "bc");
    EXPECT_EQ(call("LEFT", {"ab", " 4 ", "."})->text(), "ab..");
    EXPECT_EQ(call("COPIES", {"ab", "2.0"})->text(), "abab");
    EXPECT_EQ(call("STRIP", {"xxaxx", std::nullopt, "x"})->text(), "a");
    EXPECT_EQ(call("STRIP", {"  a  ", "leading"})->text(), "a  ");
    EXPECT_EQ(call("INDEX", {"abcb", "b", "3"})->text(), "4");
    EXPECT_EQ(call("FIND", {"a b a b", "b", "3"})->text(), "4");
    EXPECT_EQ(call("XRANGE", {"a", "c"})->text(), "abc");
    EXPECT_EQ(call("B2C", {"0100 0001"})->text(), "A");
    EXPECT_EQ(call("BITCHG", {std::string("\0\0", 2), "8"})->text(), std::string("\x01\0", 2));
}

TEST(BuiltinTable, BadArgumentsGiveTheirErrors) {
    struct Case {
        const char* function;
        std::vector<std::optional<Value>> arguments;
        std::string error;
    };
    // Errors name the function that does the checking, which may differ from the one called: INDEX
    // reports as POS, and B2C as B2X. Subcodes separate a text that is no whole number (12), a
    // negative one (13) and a zero where counting starts at 1 (14). BITSET of bit 9 in a one-byte
    // string fails because that string has only bits 0 to 7.
    const Case cases[] = {
        {"LEFT", {"abc", "x"}, "40.12 LEFT argument 2 must be a whole number; found \"x\""},
        {"LEFT", {"abc", "1.5"}, "40.12 LEFT argument 2 must be a whole number; found \"1.5\""},
        {"LEFT", {"abc", "-1"}, "40.13 LEFT argument 2 must be zero or positive; found \"-1\""},
        {"SUBSTR", {"abc", "0"}, "40.14 SUBSTR argument 2 must be positive; found \"0\""},
        {"LEFT", {"abc", "2", "ab"}, "40.23 LEFT argument 3 must be a single character; found \"ab\""},
        {"CENTRE", {"abc", "x"}, "40.12 CENTER argument 2 must be a whole number; found \"x\""},
        {"STRIP", {"x", ""}, "40.21 STRIP argument 2 must not be null"},
        {"INDEX", {"abc", "b", "0"}, "40.14 POS argument 3 must be positive; found \"0\""},
        {"X2C", {"ab cde"}, "40.25 X2C argument 1 must be a hexadecimal string; found \"ab cde\""},
        {"B2X", {"1 00 0000"}, "40.24 B2X argument 1 must be a binary string; found \"1 00 0000\""},
        {"B2C", {"2"}, "40.24 B2X argument 1 must be a binary string; found \"2\""},
        {"BITSET", {std::string(1, '\0'), "9"}, "40.0 "},
        {"BITTST", {"a", "x"}, "40.11 BITTST argument 2 must be a number; found \"x\""},
        {"BITTST", {"a", "-1"}, "40.13 BITTST argument 2 must be zero or positive; found \"-1\""},
    };
    for (const auto& c : cases) EXPECT_EQ(error_of(c.function, c.arguments), c.error) << c.function;
}

}  // namespace
