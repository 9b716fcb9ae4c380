// Expansion of variables and parameters, through the interpreter object.
#include <gtest/gtest.h>

#include "qyrn/core/expansion.h"
#include "qyrn/core/interpreter.h"

namespace qyrn {
namespace {

TEST(Expansion, SubstringsCountNegativeStartsFromTheEnd) {
    struct Case {
        long start, length;
        const char* result;
    } cases[] = {{2, 0, "cdef"},  {0, -2, "abcd"},    {-3, 2, "de"},     {-2, 0, "ef"},     {-2, 3, "abcdef"},
                 {-5, 2, "bc"},   {-1, -3, "abcdef"}, {7, 0, "abcdef"}, {-7, 2, "abcdef"}, {1, 10, "abcdef"}};
    for (const Case& c : cases) EXPECT_EQ(substring("abcdef", c.start, c.length), c.result) << c.start << "," << c.length;
}

TEST(Expansion, TheFirstPassReplacesVariablesAndLeavesParameters) {
    Interpreter interpreter;
    interpreter.variables.set("x", "abcdef");
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"%x:b=XY%", "aXYcdef"},     {"%x:~a=b%", "abcdef"},   {"%undefined:none%", "none"},
        {"[%undefined%]", "[]"},     {"100%%", "100%"},        {"50% of x", "50 of x"},
        {"%1 %~1 %*", "%1 %~1 %*"},  {"\"%x%\"", "\"abcdef\""}, {"%x:=y%", "abcdef"},
        {"%X%", "abcdef"},           {"a%", "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(expand_percent_variables(interpreter, c.text), c.result) << c.text;
}

TEST(Expansion, ParametersAndModifiers) {
    Interpreter interpreter;
    interpreter.parameters.set('1', "\"quoted value\"");
    interpreter.parameters.set('0', "C:\\DIR\\X.BAT");
    interpreter.parameters.set('f', "dir/name.txt");
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"%1", "\"quoted value\""}, {"%~1", "quoted value"}, {"%~dpnx0", "C:\\DIR\\X.BAT"},
        {"%~d0", "C:\\"},           {"%~n0", "X"},           {"%~x0", ".BAT"},
        {"%~nf", "name"},           {"%~pf", "dir/"},        {"%~nxf", "name.txt"},
        {"%~n1", "quoted value"},   {"%2", "%2"},
    };
    for (const Case& c : cases) EXPECT_EQ(expand_parameters(interpreter, c.text), c.result) << c.text;
    interpreter.options.delayed_expansion = true;
    interpreter.variables.set("x", "1");
    EXPECT_EQ(expand_delayed(interpreter, "!x!!!"), "1!");
}

TEST(Expansion, BreakPathSplitsDriveDirectoryNameAndExtension) {
    PathParts parts = break_path("C:\\DIR\\X.BAT");
    EXPECT_EQ(parts.drive, "C:\\");
    EXPECT_EQ(parts.directory, "DIR\\");
    EXPECT_EQ(parts.name, "X");
    EXPECT_EQ(parts.extension, ".BAT");
    EXPECT_EQ(break_path("plain").directory, "");
}

}  // namespace
}  // namespace qyrn
